// The idle upgrades: their costs, the stored levels, and the main menu's two widgets selling
// them for coins (or offering a video that never comes while ads are off).

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "shop/IdleUpgrades.h"
#include "shop/ShopModule.h"
#include "ui/IdleUpgradeMonitor.h"
#include "ui/TemplateUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nalo::IdleUpgradeMonitor;
using nalo::IdleUpgradeType;
using nalo::NaloTemplate;
namespace IdleUpgrades = nalo::IdleUpgrades;

// The text comes from remote settings, so bad input must still yield a usable list: no case
// throws, and even "[]" gives one cost.
TEST(IdleUpgradeCosts, TheRemoteTextGivesOneCostPerPieceAndTheLastRepeats) {
  struct Case {
    const char* text;
    std::vector<int32_t> costs;
  };
  // A piece that is not a whole number within int32 becomes 100 in its own place, so the pieces
  // after it keep their level: "[50,abc,75]" gives 50, 100, 75. Spaces around a piece and a sign
  // right before the digits are accepted, a space inside a piece is not. 2147483648 is one past
  // the int32 maximum and becomes 100 too.
  const Case cases[] = {
      {"[100,200,400,600]", {100, 200, 400, 600}},
      {"[50,abc,75]", {50, 100, 75}},
      {" [ 7 , +8,-9 ] ", {7, 8, -9}},
      {"[]", {100}},
      {"[1,,2]", {1, 100, 2}},
      {"[2147483648, 3 4, + 5, 1e3]", {100, 100, 100, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(IdleUpgrades::ParseCostOrder(c.text), c.costs) << c.text;

  const std::vector<int32_t> defaults = IdleUpgrades::ParseCostOrder(IdleUpgrades::DEFAULT_COST_ORDER);
  const int32_t expected[] = {100, 200, 400, 600, 600, 600};
  // The list is indexed by the stored level, which starts at 0: level 0 costs 100, level 3 costs
  // 600, and levels 4 and 5 repeat that 600.
  for (int32_t level = 0; level < 6; ++level) EXPECT_EQ(IdleUpgrades::CostAtLevel(defaults, level), expected[level]);
}

class IdleUpgradeWidgets : public nalo::testing_ui::TemplateUI {
 protected:
  // The cards are on the main menu, whose buttons answer only while it shows.
  void SetUp() override {
    TemplateUI::SetUp();
    UI().Show(nalo::UIElementType::MainMenu, 0);
    t->Step();
  }

  static IdleUpgradeMonitor& Widget(IdleUpgradeType type) {
    std::vector<IdleUpgradeMonitor*> all;
    engine::World::Current().FindAll(all, true);
    for (IdleUpgradeMonitor* w : all) {
      if (w->UpgradeType == type) return *w;
    }
    throw std::runtime_error("no idle upgrade widget");
  }
  static std::string Text(const engine::Ref<engine::Label>& label) { return label->text(); }
  // The shop takes a change rather than a total, so this passes the difference, which is negative
  // when coins must go: from 300 down to 99 it passes -201.
  static void SetCoins(int64_t coins) {
    nalo::ShopModule& shop = *NaloTemplate::Shop();
    shop.IncrementCoins(coins - shop.Coins(), true);
  }
};

TEST_F(IdleUpgradeWidgets, AFreshInstallShowsLevelOneAndFollowsTheCoins) {
  IdleUpgradeMonitor& health = Widget(IdleUpgradeType::Health);
  SetCoins(0);
  // The label is one above the stored level, so a stored 0 reads as "LEVEL 1".
  EXPECT_EQ(Text(health.Text_Level), "LEVEL 1");
  EXPECT_EQ(Text(health.Text_Cost), "100");
  EXPECT_EQ(Text(health.Text_UpgradeButton), "GET");
  EXPECT_TRUE(health.Image_UpgradeAdIcon->activeSelf());
  // Having exactly the cost is enough: the offer switches at 100 coins, not at 101.
  SetCoins(100);
  EXPECT_EQ(Text(health.Text_UpgradeButton), "UPGRADE");
  EXPECT_FALSE(health.Image_UpgradeAdIcon->activeSelf());
}

TEST_F(IdleUpgradeWidgets, BuyingTakesTheCostStoresTheLevelAndRefreshesTheOtherWidget) {
  IdleUpgradeMonitor& health = Widget(IdleUpgradeType::Health);
  IdleUpgradeMonitor& power = Widget(IdleUpgradeType::Power);
  // 300 coins pay for both purchases below, 100 for level 0 and then 200 for level 1.
  SetCoins(300);
  health.Button_Upgrade->Click();
  EXPECT_EQ(NaloTemplate::Shop()->Coins(), 200);
  EXPECT_EQ(IdleUpgrades::Level(IdleUpgradeType::Health), 1);
  // The key is spelled out here instead of built with PreferenceKey, so a change of its format,
  // which would lose the stored levels, fails the test.
  EXPECT_EQ(engine::Prefs::GetInt("IdleUpgradeMonitor_0"), 1);
  EXPECT_EQ(IdleUpgrades::Level(IdleUpgradeType::Power), 0);
  EXPECT_EQ(Text(health.Text_Level), "LEVEL 2");
  EXPECT_EQ(Text(health.Text_Cost), "200");

  // Exactly the cost: nothing is left, and both widgets say so.
  health.Button_Upgrade->Click();
  EXPECT_EQ(NaloTemplate::Shop()->Coins(), 0);
  EXPECT_EQ(Text(health.Text_Level), "LEVEL 3");
  EXPECT_EQ(Text(health.Text_UpgradeButton), "GET");
  EXPECT_EQ(Text(power.Text_UpgradeButton), "GET") << "the coin event refreshed the other widget";
}

TEST_F(IdleUpgradeWidgets, TooFewCoinsAskForAVideoAndChangeNothing) {
  IdleUpgradeMonitor& power = Widget(IdleUpgradeType::Power);
  // One coin below the cost of 100, the largest amount that still leads to the video.
  SetCoins(99);
  power.Button_Upgrade->Click();
  t->StepSeconds(0.5);
  EXPECT_EQ(NaloTemplate::Shop()->Coins(), 99);
  EXPECT_EQ(IdleUpgrades::Level(IdleUpgradeType::Power), 0);
  EXPECT_EQ(Text(power.Text_Level), "LEVEL 1");
}

TEST_F(IdleUpgradeWidgets, TheLevelIsOnDiskAtOnceAndADamagedNegativeLevelReadsAsZero) {
  SetCoins(100);
  Widget(IdleUpgradeType::Power).Button_Upgrade->Click();
  // What the next run reads: the preferences file as it is on disk now.
  const engine::PreferenceStore onDisk(t->DataFolder() / "prefs.json");
  // The default of -1 tells a missing key from a stored level, so the 1 can only have come from
  // the file.
  EXPECT_EQ(onDisk.GetInt("IdleUpgradeMonitor_1", -1), 1);

  engine::Prefs::SetInt(IdleUpgrades::PreferenceKey(IdleUpgradeType::Health), -5);
  EXPECT_EQ(IdleUpgrades::Level(IdleUpgradeType::Health), 0);
  IdleUpgradeMonitor& health = Widget(IdleUpgradeType::Health);
  SetCoins(250);
  EXPECT_EQ(Text(health.Text_Level), "LEVEL 1");
  EXPECT_EQ(Text(health.Text_Cost), "100");
  // The damaged -5 counts as 0 for buying as well: the price is 100 and the new level is 1, where
  // adding one to the raw value would store -4.
  health.Button_Upgrade->Click();
  EXPECT_EQ(IdleUpgrades::Level(IdleUpgradeType::Health), 1) << "one level above 0, not above the damaged value";
}

}  // namespace
