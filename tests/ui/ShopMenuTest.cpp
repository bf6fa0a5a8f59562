/*
 * Drives the shop through a booted template: a test sets coins or a catalogue, opens the shop from
 * the main menu, then acts by tapping buttons or by calling the menu directly. Results are read
 * from three places, the shop module, the loaded settings and what the menu shows, so a change
 * that updates one and forgets another is caught. Tests that replace the configuration do so
 * before opening, and animated results are read after stepping the engine's time far enough. The
 * fixtures build on one another: the rank fixtures reuse the way in and the accessors of the first
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "shop/CustomizationMaterial.h"
#include "shop/ShopModule.h"
#include "TemplateUI.h"
#include "ui/ShopMenu.h"
#include "shop/ShopConfiguration.h"

namespace nalo::testing_ui {
namespace {

// The game's template with its catalogue: Skins (8 priced skins), Hats, Shields (random unlock).
class ShopMenuTest : public TemplateUI {
 protected:
  static ShopModule& Shop() { return *NaloTemplate::Shop(); }
  // Needs an existing shop menu, so call it after the shop has been opened.
  static ShopMenu& Menu() { return *ShopMenu::TryCurrent(); }

  // Shows the main menu without a fade and steps one frame before tapping, then gives the
  // transition 0.8 s. The fatal assertion leaves this helper alone; the calling test still runs on
  // after a failure.
  void OpenFromTheMainMenu() {
    UI().Show(UIElementType::MainMenu, 0);
    t->Step();
    t->TapButton("Shop button");
    t->StepSeconds(0.8);
    ASSERT_TRUE(UI().IsVisible(UIElementType::ShopMenu));
  }
  // The buy button is dimmed through its canvas group: 0.75 when the selected item cannot be paid
  // for, 1 when it can.
  static float BuyButtonAlpha() { return Menu().BuyButton()->GetComponent<engine::CanvasGroup>()->alpha; }
};

TEST_F(ShopMenuTest, OpensFromTheMainMenuOnTheFirstTabWithTheWornItemSelectedAndClosesBackToIt) {
  int tabChanges = 0;
  // Listening starts before the shop opens, so a tab change raised by the opening itself would be
  // counted too; none is expected.
  Shop().OnActiveTabChanged.Add([&](const ShopModule::TabHolder&) { ++tabChanges; });
  OpenFromTheMainMenu();
  ASSERT_NE(ShopMenu::TryCurrent(), nullptr);
  EXPECT_EQ(Menu().TabButtonCount(), 3);
  EXPECT_EQ(Menu().ShopItemCount(), 9);  // the default item, then 8 for sale
  // Nothing has been bought or worn yet, so the default item in cell 0 is both the selected and
  // the equipped one.
  EXPECT_EQ(Menu().SelectedItem(), Menu().ItemCells()[0]);
  EXPECT_TRUE(Menu().ItemCells()[0]->IsEquippedShown());
  EXPECT_TRUE(Menu().ItemCells()[1]->IsLockShown());
  EXPECT_EQ(Menu().ItemCells()[1]->PriceShown(), "100");
  EXPECT_EQ(tabChanges, 0);

  // The index counts from zero, so this is the Hats tab. The selection must follow to the item
  // worn in that tab, here the default "hat_none".
  Menu().OnTabClicked(1);
  EXPECT_EQ(tabChanges, 1);
  EXPECT_EQ(Menu().SelectedItem()->CustomizationItem()->ID(), "hat_none");

  t->TapButton("Close button");
  t->StepSeconds(0.8);
  EXPECT_FALSE(UI().IsVisible(UIElementType::ShopMenu));
  EXPECT_TRUE(UI().IsVisible(UIElementType::MainMenu));
}

TEST_F(ShopMenuTest, APurchaseNeedsTheCoinsAndTheBoughtItemStaysWornAfterClosing) {
  // 80 coins are 20 short of the price of the first skin for sale.
  Shop().IncrementCoins(80, true);
  OpenFromTheMainMenu();
  ShopItem* mint = Menu().ItemCells()[1];  // 100 coins
  Menu().OnShopItemClicked(mint);
  EXPECT_FALSE(Menu().BuyButton()->interactable);
  EXPECT_FLOAT_EQ(BuyButtonAlpha(), 0.75f);
  // Calling the purchase directly goes round the disabled button: the menu must refuse by itself
  // and leave coins and unlocks as they were.
  EXPECT_FALSE(Menu().BuyItem(false));
  EXPECT_EQ(Shop().Coins(), 80);
  EXPECT_FALSE(Shop().IsCustomizationUnlocked("skin_mint"));

  // 80 + 70 = 150 coins, which leaves 50 once the 100 are paid.
  Shop().IncrementCoins(70, true);
  // The same item is selected again after the coins arrive, and the button's state is checked
  // after that second click.
  Menu().OnShopItemClicked(mint);
  EXPECT_TRUE(Menu().BuyButton()->interactable);
  EXPECT_FLOAT_EQ(BuyButtonAlpha(), 1.f);
  t->TapButton("Buy button");
  EXPECT_EQ(Shop().Coins(), 50);
  // The settings are loaded by a static call and not read from the live module, so coins and
  // unlock must already be stored when the tap returns. The new item is the last in the unlocked
  // list.
  EXPECT_EQ(ShopModule::LoadSettingsInternal().coins, 50);
  EXPECT_TRUE(ShopModule::LoadSettingsInternal().unlockedItems.back() == "skin_mint");
  EXPECT_TRUE(mint->IsEquippedShown());

  // Closing must keep a bought item on, in contrast to a locked one that was merely previewed.
  UI().Hide(UIElementType::ShopMenu, 0);
  EXPECT_EQ(Shop().GetActiveCustomization("Skins")->ID(), "skin_mint");
  const auto equipped = ShopModule::LoadSettingsInternal().equippedItems;
  EXPECT_NE(std::find(equipped.begin(), equipped.end(), "skin_mint"), equipped.end());
}

TEST_F(ShopMenuTest, ALockedPreviewIsPutBackWhenTheShopCloses) {
  OpenFromTheMainMenu();
  std::vector<std::string> seen;
  // Added after the opening, so the record holds just the changes caused by the click and by the
  // closing.
  Shop().OnCustomizationChanged.Add([&](const ShopModule::CustomizationList&) {
    seen.push_back(NaloTemplate::Shop()->GetActiveCustomization("Skins")->ID());
  });
  // Clicking a locked item wears it as a preview without a purchase.
  Menu().OnShopItemClicked(Menu().ItemCells()[5]);
  EXPECT_EQ(Shop().GetActiveCustomization("Skins")->ID(), Menu().ItemCells()[5]->CustomizationItem()->ID());
  UI().Hide(UIElementType::ShopMenu, 0);
  EXPECT_EQ(Shop().GetActiveCustomization("Skins")->ID(), "skin_default");
  // Two changes are expected: the preview going on and the default skin coming back.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back(), "skin_default");
}

// The purchase is settled first and the hopping afterwards just shows it: coins and unlock are
// checked before time moves, the highlight's path after it has ended.
TEST_F(ShopMenuTest, TheRandomUnlockHopsOverTheLockedCardsAndLandsOnTheItemItBought) {
  struct Case {
    int locked;
  };
  // The order matters, because unlocks pile up in the same module. The first case leaves four
  // locked and buys one, so three remain; the second unlocks two of those to get down to one.
  for (const Case& c : {Case{4}, Case{1}}) {
    SCOPED_TRACE(c.locked);
    // Leaves c.locked cards locked, whichever card the case before bought.
    const auto& shields = Shop().Configuration()->Tabs()[2].Items;
    std::vector<CustomizationItemPtr> stillLocked;
    for (const auto& item : shields) {
      if (!Shop().IsCustomizationUnlocked(*item)) stillLocked.push_back(item);
    }
    // Adding on the left keeps the unsigned arithmetic from wrapping: with fewer items locked than
    // wanted, the loop simply does not run.
    for (size_t i = 0; i + c.locked < stillLocked.size(); ++i) Shop().UnlockCustomizationItem(*stillLocked[i], false);
    Shop().IncrementCoins(100000, false);
    OpenFromTheMainMenu();
    Menu().OnTabClicked(2);
    // The locked items are noted in catalogue order before buying, since the position of the
    // bought one among them decides the number of hops.
    std::vector<CustomizationItemPtr> lockedBefore;
    for (const auto& item : shields) {
      if (!Shop().IsCustomizationUnlocked(*item)) lockedBefore.push_back(item);
    }
    ASSERT_EQ(static_cast<int>(lockedBefore.size()), c.locked);
    // Price and coins are read before the purchase, so the comparison uses the price in force at
    // that moment.
    const int64_t price = Shop().CalculateRandomUnlockPrice();
    const int64_t coins = Shop().Coins();
    ASSERT_TRUE(Menu().BuyItem(false));
    EXPECT_EQ(Shop().Coins(), coins - price);
    // The choice is random, so the bought item is recognised as the one of the noted items that is
    // now unlocked.
    const auto bought = std::find_if(lockedBefore.begin(), lockedBefore.end(),
                                     [](const auto& item) { return NaloTemplate::Shop()->IsCustomizationUnlocked(*item); });
    ASSERT_NE(bought, lockedBefore.end());
    // Counts from one. With four locked and the third one bought, the round-up gives 18 / 4 * 4 =
    // 16 hops, and 3 more make 19.
    const int targetPos = static_cast<int>(bought - lockedBefore.begin()) + 1;
    t->StepSeconds(15);
    EXPECT_FALSE(Menu().IsRandomUnlockRunning());
    // The smallest multiple of the locked cards that is at least 15, then on to the target;
    // a lone locked card is not hopped over.
    const int expected = c.locked < 2 ? 0 : ((15 + c.locked - 1) / c.locked) * c.locked + targetPos;
    EXPECT_EQ(Menu().LastRandomUnlockHops(), expected);
    EXPECT_EQ(Shop().GetActiveCustomization("Shields"), *bought);
    // The shop must be closed again before the next case opens it from the main menu.
    UI().Hide(UIElementType::ShopMenu, 0);
    t->Step();
  }
}

TEST_F(ShopMenuTest, ACatalogueWithoutTabsOpensAnEmptyMenuWithALoggedError) {
  Shop().SetConfiguration(std::make_shared<ShopConfiguration>());
  OpenFromTheMainMenu();
  EXPECT_EQ(Menu().ShopItemCount(), 0);
  EXPECT_EQ(Menu().TabButtonCount(), 0);
  EXPECT_TRUE(t->Log().Contains(engine::LogLevel::Error, "no tabs"));
  // Passes by returning: wrapping an index by a tab count of zero must not be attempted.
  Menu().SetActiveTab(3);  // nothing to wrap into
}

// Purchases divided by a requirement of zero would be 0 / 0, so this rank needs a defined result,
// and a full bar is the expected one.
TEST_F(ShopMenuTest, ARankOfNoPurchasesShowsItsBarFull) {
  auto configuration = std::make_shared<ShopConfiguration>();
  configuration->Tabs() = Shop().Configuration()->Tabs();
  configuration->SetRanks({{"FIRST", nullptr, 0}});
  Shop().SetConfiguration(configuration);
  OpenFromTheMainMenu();
  EXPECT_FLOAT_EQ(Menu().RankFill(), 1.f);
}

}  // namespace
}  // namespace nalo::testing_ui

namespace nalo::testing_ui {
namespace {

// The shop as a scene of its own: the catalogue names "Shop", which the scene list holds.
class ShopSceneTest : public TemplateUI {
 protected:
  // Replaces the base set-up instead of extending it, because the scene list must hold "Shop". The
  // click recorder is not attached here, so `clicks` stays empty in these tests. "Level" comes
  // first and so has build index 0.
  void SetUp() override {
    assets.WriteScenes({{"Level", R"({"objects": []})"},
                        {"Shop", R"({"objects": [{"name": "Shop", "components": [{"type": "ShopSceneStart"}]}]})"}});
    t = std::make_unique<testing_support::TestEngine>(assets.Path());
    InstallTemplate(t->Engine());
    std::string error;
    ASSERT_TRUE(t->Engine().Boot(error)) << error;
    t->Step();
  }
  // Keeps the current tabs and changes the shop scene, then leaves the main menu ready for a tap.
  void UseShopScene(std::string_view scene) {
    auto configuration = std::make_shared<ShopConfiguration>();
    configuration->Tabs() = NaloTemplate::Shop()->Configuration()->Tabs();
    configuration->SetShopScene(scene);
    NaloTemplate::Shop()->SetConfiguration(configuration);
    UI().Show(UIElementType::MainMenu, 0);
    t->Step();
  }
  [[nodiscard]] std::string ActiveScene() const { return t->World().activeScene().name(); }
};

TEST_F(ShopSceneTest, TheShopButtonFadesToTheShopSceneAndClosingFadesBack) {
  UseShopScene("Shop");
  t->TapButton("Shop button");
  // Two seconds leave time for covering the screen, loading the scene and uncovering it again.
  t->StepSeconds(2.0);
  EXPECT_EQ(ActiveScene(), "Shop");
  EXPECT_TRUE(UI().IsVisible(UIElementType::ShopMenu));
  // The scene to go back to is remembered by build index; 0 is "Level", where closing must lead.
  EXPECT_EQ(UI().ShopPrecedingSceneIndex(), 0);
  t->TapButton("Close button");
  t->StepSeconds(2.0);
  EXPECT_EQ(ActiveScene(), "Level");
  EXPECT_FALSE(UI().IsVisible(UIElementType::ShopMenu));
}

TEST_F(ShopSceneTest, AShopSceneTheListLacksIsLoggedOnceAndTheShopOpensInPlace) {
  UseShopScene("Nowhere");
  t->TapButton("Shop button");
  t->StepSeconds(1.0);
  EXPECT_EQ(ActiveScene(), "Level");
  EXPECT_TRUE(UI().IsVisible(UIElementType::ShopMenu));
  // The unusable name is dropped from the module, so the shop falls back to opening over the
  // current scene.
  EXPECT_TRUE(NaloTemplate::Shop()->ShopScene().empty());
  int logged = 0;
  // The comparison yields 0 or 1 for a line, so the sum is the number of matching log lines.
  for (const auto& line : t->Log().lines()) logged += line.text.find("'Shop Scene' but it is not added") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace nalo::testing_ui

namespace nalo::testing_ui {
namespace {

using ShopRankTest = ShopMenuTest;

// The first purchase fills 1 / 2 of the first rank and the second completes it, after which the
// bar starts from zero for the second rank.
TEST_F(ShopRankTest, TheSecondPurchaseOfRanksOfTwoThreeAndFiveFillsTheBarAndCelebratesTheSecondRank) {
  auto configuration = std::make_shared<ShopConfiguration>();
  configuration->Tabs() = Shop().Configuration()->Tabs();
  configuration->SetRanks({{"FIRST", nullptr, 2}, {"SECOND", nullptr, 3}, {"THIRD", nullptr, 5}});
  Shop().SetConfiguration(configuration);
  Shop().IncrementCoins(1000, false);
  OpenFromTheMainMenu();
  const auto rankName = [this] { return Find("Rank name", "Shop menu")->GetComponent<engine::Label>()->text(); };
  EXPECT_EQ(rankName(), "FIRST");

  Menu().OnShopItemClicked(Menu().ItemCells()[1]);
  ASSERT_TRUE(Menu().BuyItem(false));
  // Lets the bar finish moving, so the exact value can be compared.
  t->StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Menu().RankFill(), 0.5f);
  EXPECT_FALSE(Menu().IsRankUpRunning());

  Menu().OnShopItemClicked(Menu().ItemCells()[2]);
  ASSERT_TRUE(Menu().BuyItem(false));
  // Caught on the way from 0.5 to 1, while the menu's canvas group is blocking input.
  t->StepSeconds(0.3);
  EXPECT_GT(Menu().RankFill(), 0.5f);
  EXPECT_LT(Menu().RankFill(), 1.f);
  EXPECT_FALSE(Find("Shop menu")->GetComponent<engine::CanvasGroup>()->interactable) << "no input while it plays";
  t->StepSeconds(0.5);
  EXPECT_TRUE(Find("Rank up", "Shop menu")->activeSelf());
  EXPECT_EQ(rankName(), "SECOND");
  // About 2 s after the purchase the celebration is over: the bar is back at zero and input is
  // allowed again.
  t->StepSeconds(1.2);
  EXPECT_FALSE(Menu().IsRankUpRunning());
  EXPECT_FLOAT_EQ(Menu().RankFill(), 0.f);
  EXPECT_TRUE(Find("Shop menu")->GetComponent<engine::CanvasGroup>()->interactable);
}

}  // namespace
}  // namespace nalo::testing_ui

namespace nalo::testing_ui {
namespace {

class ShopRankDisplayTest : public ShopMenuTest {
 protected:
  // The game's skins tab alone (8 items), with these ranks.
  void UseRanks(std::vector<ShopConfiguration::RankData> ranks, size_t items = 8) {
    auto configuration = std::make_shared<ShopConfiguration>();
    // One tab and a cut item list make "everything bought" reachable in a few purchases. `items`
    // should not exceed the tab's own number, since a larger resize would append empty entries.
    configuration->Tabs().push_back(Shop().Configuration()->Tabs()[0]);
    configuration->Tabs()[0].Items.resize(items);
    configuration->SetRanks(std::move(ranks));
    Shop().SetConfiguration(configuration);
    Shop().IncrementCoins(100000, false);
  }
  // Cell 0 is the default item, so the items for sale start at cell 1.
  void Buy(int cell) {
    Menu().OnShopItemClicked(Menu().ItemCells()[static_cast<size_t>(cell)]);
    ASSERT_TRUE(Menu().BuyItem(false));
  }
};

TEST_F(ShopRankDisplayTest, ACatalogueWithoutRanksHidesTheRankDisplayAndNeverRanksUp) {
  UseRanks({});
  OpenFromTheMainMenu();
  EXPECT_FALSE(Find("Rank", "Shop menu")->activeSelf());
  Buy(1);
  EXPECT_FALSE(Menu().IsRankUpRunning());
}

// Two items and a rank of two: the second purchase completes the last rank with nothing left to
// buy. With no next rank the bar must not drop back to zero.
TEST_F(ShopRankDisplayTest, TheLastPurchaseCompletingARankTintsTheBarAndLeavesItFull) {
  UseRanks({{"ONLY", nullptr, 2}}, 2);
  OpenFromTheMainMenu();
  Buy(1);
  t->StepSeconds(1.0);
  Buy(2);
  t->StepSeconds(3.0);
  EXPECT_FALSE(Menu().IsRankUpRunning());
  EXPECT_FLOAT_EQ(Menu().RankFill(), 1.f);
  EXPECT_EQ(Find("Bar", "Rank")->GetComponent<engine::UiImage>()->color, Shop().Configuration()->MaxRankColor());
}

}  // namespace
}  // namespace nalo::testing_ui
