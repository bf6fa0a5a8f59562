#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "ui/SpawnedCoin.h"
#include "shop/ShopModule.h"
#include "TemplateUI.h"

namespace nalo::testing_ui {
namespace {

using CoinGain = TemplateUI;

// The game's template: the gain goes into the shop's file at once and into the HUD counter only
// as the ten coins land, each with its share.
TEST_F(CoinGain, OneCallStoresTheGainAtOnceAndShowsItAsTheCoinsLand) {
  UI().SetTotalCoins(40, false);
  UIModule::GainCoins(125, {300.f, 500.f}, 10, 30.f);
  EXPECT_EQ(NaloTemplate::Shop()->Coins(), 125);
  EXPECT_EQ(ShopModule::LoadSettingsInternal().coins, 125) << "the gain is saved with it";
  EXPECT_EQ(UI().ActiveSpawnedCoinCount(), 10);
  EXPECT_EQ(UI().DisplayedTotalCoins(), 40);
  t->StepSeconds(1.5);
  EXPECT_EQ(UI().DisplayedTotalCoins(), 165);
  EXPECT_EQ(UI().ActiveSpawnedCoinCount(), 0);
  EXPECT_EQ(Find("Coins", "Coin counter")->GetComponent<engine::Label>()->text(), "165");
}

// Writing the total with `animate` swells the counter's pulse object there and back in real
// time; without it, or while the pulse object is off, the counter only changes its text.
TEST_F(CoinGain, TheCounterPulsesOnlyWhenAnimatedAndItsPulseObjectIsOn) {
  engine::Transform& pulse = Find("Coin pulse")->transform();
  UI().Show(UIElementType::TotalCoinsText, 0);
  pulse.gameObject().SetActive(true);
  engine::Time::SetTimeScale(0);  // the pulse runs in real time
  UI().SetTotalCoins(10, true);
  t->StepSeconds(0.13);
  EXPECT_GT(pulse.localScale().x, 1.2f);
  t->StepSeconds(0.2);
  EXPECT_FLOAT_EQ(pulse.localScale().x, 1.f);

  UI().SetTotalCoins(20, false);
  t->StepSeconds(0.1);
  EXPECT_FLOAT_EQ(pulse.localScale().x, 1.f);
  pulse.gameObject().SetActive(false);
  UI().SetTotalCoins(30, true);
  t->StepSeconds(0.1);
  EXPECT_FLOAT_EQ(pulse.localScale().x, 1.f);
  EXPECT_EQ(Find("Coins", "Coin counter")->GetComponent<engine::Label>()->text(), "30");
  engine::Time::SetTimeScale(1);
}

// Every image that shows the currency takes a new icon at once, also one made afterwards; a
// destroyed holder is forgotten.
TEST_F(CoinGain, TheCurrencyIconReachesEveryHolderMadeBeforeOrAfter) {
  auto holder = [&](const char* name) {
    engine::GameObject& object = t->World().CreateObject(name);
    auto* image = object.AddComponent<engine::UiImage>();
    object.AddComponent<CurrencyIconHolder>();
    return image;
  };
  engine::UiImage* first = holder("First");
  engine::UiImage* gone = holder("Gone");
  t->World().Destroy(gone->gameObject());
  t->Step();
  auto icon = engine::Texture::Create(engine::Image(1, 1, {255, 200, 0, 255}));
  CurrencyIconHolder::SetIcon(icon);
  EXPECT_EQ(first->sprite, icon);
  EXPECT_EQ(holder("Later")->sprite, icon);
  CurrencyIconHolder::SetIcon(nullptr);
}

}  // namespace
}  // namespace nalo::testing_ui
