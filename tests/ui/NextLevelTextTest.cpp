// The main menu's "LEVEL n": the number of the level its start button plays, the one the HUD
// then shows, counting every level played and going on once the catalogue has been played
// through and the levels come at random.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assembly/TemplateRoot.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "lifecycle/GameManager.h"
#include "progression/GalleryModule.h"
#include "support/TemplateAssets.h"
#include "support/TestEngine.h"
#include "ui/ElementObject.h"
#include "ui/NextLevelText.h"
#include "ui/UIModule.h"

namespace nalo {
namespace {

constexpr const char* kLevel = R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})";

class MainMenuLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string catalogue = R"({"type": "GalleryConfiguration", "fields": {"m_levels": [{"ID": "L1"}, {"ID": "L2"}]}})";
    assets.Write("resources/Default Gallery Config.asset.json", catalogue);
    assets.Write("resources/GalleryConfiguration.asset.json", catalogue);
    assets.WriteScenes({{"L1", kLevel}, {"L2", kLevel}});
    t = std::make_unique<testing_support::TestEngine>(assets.Path());
    InstallTemplate(t->Engine());
    std::string error;
    ASSERT_TRUE(t->Engine().Boot(error)) << error;
    t->Step();
  }

  static UIModule& UI() { return *NaloTemplate::UI(); }

  [[nodiscard]] static std::string MenuLevel() {
    const engine::GameObject* menu = ElementObject(UIElementType::MainMenu);
    const NextLevelText* text = menu != nullptr ? menu->GetComponentInChildren<NextLevelText>(true) : nullptr;
    if (text == nullptr || !text->gameObject().activeInHierarchy()) return "(no level label on the main menu)";
    return text->GetComponent<engine::Label>()->text();
  }

  // Starts the level from the main menu (the HUD names the level the menu announced) and wins
  // it; the completed menu moves on to the next level, whose main menu shows.
  void WinTheLevel() {
    const std::string announced = MenuLevel();
    t->TapButton("Start button");
    ASSERT_TRUE(GameManager::Instance()->IsGamePlaying());
    EXPECT_EQ(UI().TopCurrentLevelLabel(), announced);
    // Scored as the cannon game's score blocks do, so that the catalogue gets played through.
    GalleryModule& gallery = *NaloTemplate::Gallery();
    gallery.SubmitScore(gallery.ActiveLevel()->ID, 100);
    GameManager::Instance()->CompleteLevel(0);
    t->StepSeconds(0.5);
    for (int i = 0; i < 100 && !UI().IsVisible(UIElementType::MainMenu); ++i) t->StepSeconds(0.1);
    ASSERT_TRUE(UI().IsVisible(UIElementType::MainMenu)) << "the next level's main menu did not show";
  }

  testing_support::TemplateAssets assets;
  std::unique_ptr<testing_support::TestEngine> t;
};

TEST_F(MainMenuLevel, TheMainMenuNamesTheLevelTheHudThenShowsAndKeepsCountingPastTheCatalogue) {
  ASSERT_TRUE(UI().IsVisible(UIElementType::MainMenu));
  EXPECT_EQ(MenuLevel(), "LEVEL 1") << "a fresh data folder";
  for (int won = 1; won <= 3; ++won) {
    SCOPED_TRACE(won);
    ASSERT_NO_FATAL_FAILURE(WinTheLevel());
    EXPECT_EQ(MenuLevel(), "LEVEL " + std::to_string(won + 1));
  }
  EXPECT_TRUE(NaloTemplate::Gallery()->PlayingRandomLevels()) << "the third win was of a level drawn at random";
}

}  // namespace
}  // namespace nalo
