#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assembly/TemplateRoot.h"
#include "game/LevelCoins.h"
#include "lifecycle/GameManager.h"
#include "shop/ShopModule.h"
#include "support/TemplateAssets.h"
#include "support/TestEngine.h"
#include "ui/CompletedCoinsText.h"
#include "ui/UIModule.h"

namespace {

using nalo::GameManager;
using nalo::NaloTemplate;
using nalo::ShopModule;

// The game's template over a level that carries the lifecycle and the coin banking, with the
// shop's file holding 120 coins.
class LevelCoinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.WriteScenes({{"level_01", R"({"objects": [
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "Level Coins", "components": [{"type": "LevelCoins"}]}]})"}});
    t = std::make_unique<testing_support::TestEngine>(assets.Path());
    nalo::ShopSaveData stored;
    stored.coins = 120;
    ShopModule::SaveSettingsInternal(stored);
    nalo::InstallTemplate(t->Engine());
    std::string error;
    ASSERT_TRUE(t->Engine().Boot(error)) << error;
    t->StepSeconds(0.5);
  }

  static nalo::UIModule& UI() { return *NaloTemplate::UI(); }
  // A level played until its score blocks have raised the counter by `scored` (display only)
  // and a pick-up has stored `picked` on the way.
  static void Play(int64_t scored, int64_t picked) {
    GameManager::Instance()->StartLevel();
    // The completed menu waits for its buttons: this catalogue has no second level to go to.
    UI().SetLevelCompleteMenuType(nalo::UIModule::LevelCompleteMenu::ShowButtons);
    nalo::UIModule::GainCoins(picked, {100.f, 100.f}, 0, 0.f);
    UI().SetTotalCoins(UI().DisplayedTotalCoins() + scored, true);
  }

  testing_support::TemplateAssets assets;
  std::unique_ptr<testing_support::TestEngine> t;
};

TEST_F(LevelCoinsTest, AWonLevelBanksTheCoinsShownAtItsEndAndTheNextStartShowsTheNewTotal) {
  ASSERT_EQ(UI().DisplayedTotalCoins(), 120);
  Play(300, 50);
  GameManager::Instance()->CompleteLevel(0);
  t->StepSeconds(0.5);
  EXPECT_EQ(NaloTemplate::Shop()->Coins(), 120 + 350);
  EXPECT_EQ(ShopModule::LoadSettingsInternal().coins, 120 + 350) << "kept for the next run";
  EXPECT_EQ(nalo::CompletedCoinsText::Shown(), "+350");

  // The level again from its start: the counter starts from the stored total.
  ASSERT_TRUE(UI().RestartLevelButtonClicked());
  t->StepSeconds(2.0);
  EXPECT_EQ(UI().DisplayedTotalCoins(), 470);
}

TEST_F(LevelCoinsTest, ALostLevelAddsNothing) {
  Play(200, 0);
  GameManager::Instance()->FailLevel(0);
  t->StepSeconds(0.5);
  EXPECT_EQ(NaloTemplate::Shop()->Coins(), 120);
  EXPECT_EQ(ShopModule::LoadSettingsInternal().coins, 120);
}

}  // namespace
