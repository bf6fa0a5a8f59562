#include <gtest/gtest.h>

#include "engine/ui/Label.h"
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

}  // namespace
}  // namespace nalo::testing_ui
