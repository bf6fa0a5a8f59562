/*
 * Exercises the shop's catalogue rules with configurations built in memory, then checks how
 * material, texture and scene-object items act on a scene. A shop test optionally saves a progress
 * record, creates the module, which loads it, and then supplies the configuration against which
 * equipped and default items are resolved. The record therefore has to be on disk before the
 * module is created. Modules made later in the same test read the same file, which is how a
 * restart is played out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "shop/CustomizationMaterial.h"
#include "shop/CustomizationSceneObject.h"
#include "shop/CustomizationTexture.h"
#include "shop/ShopModule.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using nalo::CustomizationItemPtr;
using nalo::ShopConfiguration;
using nalo::ShopModule;
using nalo::ShopSaveData;
using testing_support::TestEngine;

// No category is set here: a catalogue item is expected to get its tab's category once the
// configuration reaches the module, while an item outside the catalogue must be given one by hand.
CustomizationItemPtr Item(const std::string& id, int64_t price) {
  auto item = std::make_shared<nalo::CustomizationMaterial>();
  item->SetID(id);
  item->UpdatePrice(price);
  return item;
}

// Two tabs: skins (a free default, three priced items) and hats (a priced default, two items).
std::shared_ptr<ShopConfiguration> Catalogue() {
  auto configuration = std::make_shared<ShopConfiguration>();
  configuration->Tabs().push_back({.Category = "Skins",
                                   .DefaultItem = Item("skin_default", 0),
                                   .Items = {Item("skin_a", 100), Item("skin_b", 200), Item("skin_c", 300)}});
  configuration->Tabs().push_back(
      {.Category = "Hats", .DefaultItem = Item("hat_default", 50), .Items = {Item("hat_a", 100), Item("hat_b", 400)}});
  return configuration;
}

// Each test gets its own TestEngine and so its own temporary data folder, which keeps progress
// files from leaking between tests. The default catalogue argument is rebuilt on every call, so
// two modules made that way never share item objects.
class ShopCatalogueTest : public ::testing::Test {
 protected:
  ShopModule& Module(const ShopSaveData& stored = {}, std::shared_ptr<ShopConfiguration> configuration = Catalogue()) {
    // An empty record is not written, so a plain Module() leaves an existing file alone and acts
    // as the next run of the game.
    if (!(stored == ShopSaveData{})) ShopModule::SaveSettingsInternal(stored);
    ShopModule& shop = *t.World().CreateObject("Shop").AddComponent<ShopModule>();
    // Comes after creation because the stored IDs have already been loaded and can now be matched
    // with catalogue items.
    shop.SetConfiguration(std::move(configuration));
    return shop;
  }
  static std::vector<std::string> ActiveIDs(const ShopModule& shop) {
    std::vector<std::string> ids;
    for (const auto& item : shop.GetActiveCustomizations()) ids.push_back(item->ID());
    return ids;
  }

  TestEngine t;
};

TEST_F(ShopCatalogueTest, AFirstStartWearsTheDefaultsAndUnlocksThemWithoutWriting) {
  ShopSaveData stored;
  stored.equippedItems = {"gone_from_the_catalogue", "hat_b"};
  stored.unlockedItems = {"hat_b"};
  ShopModule& shop = Module(stored);
  // The unknown ID is dropped, which leaves Skins without an item, so its default is worn; the
  // stored hat_b wins over hat_default.
  EXPECT_EQ(ActiveIDs(shop), (std::vector<std::string>{"skin_default", "hat_b"}));
  EXPECT_EQ(shop.GetActiveCustomization("Hats")->Category(), "Hats");
  // Stored IDs come first and the defaults are appended in tab order, including the hat default
  // that costs 50.
  EXPECT_EQ(shop.Progress().unlockedItems, (std::vector<std::string>{"hat_b", "skin_default", "hat_default"}));
  // The file still lists hat_b alone: the defaults are unlocked in memory until something else
  // saves.
  EXPECT_EQ(ShopModule::LoadSettingsInternal().unlockedItems, std::vector<std::string>{"hat_b"});
  // Three skins plus two hats make 5, since defaults are not counted; for the same reason only
  // hat_b counts as purchased although three IDs are unlocked.
  EXPECT_EQ(shop.TotalPurchasableItemCount(), 5);
  EXPECT_EQ(shop.PurchasedItemCount(), 1);
  // A lookup by ID does not find default items, whereas the per-category list below does include
  // them: one default plus two hats gives 3.
  EXPECT_EQ(shop.GetCustomizationByID("hat_default"), nullptr);
  EXPECT_EQ(shop.GetAllCustomizations("Hats").size(), 3u);
}

TEST_F(ShopCatalogueTest, EquippingReplacesTheItemOfItsCategoryOrAppendsANewCategory) {
  ShopModule& shop = Module();
  shop.EquipCustomizationItem(shop.GetCustomizationByID("hat_a"), false);
  EXPECT_EQ(ActiveIDs(shop), (std::vector<std::string>{"skin_default", "hat_a"}));
  // Passing false changes only the module's state, so the file side still shows no equipment.
  EXPECT_TRUE(ShopModule::LoadSettingsInternal().equippedItems.empty());
  auto other = Item("ball_red", 10);
  // No tab has this category, so there is nothing to replace and the item goes to the end of the
  // list.
  other->SetCategory("Balls");
  shop.EquipCustomizationItem(other, true);
  EXPECT_EQ(ActiveIDs(shop), (std::vector<std::string>{"skin_default", "hat_a", "ball_red"}));
  EXPECT_EQ(ShopModule::LoadSettingsInternal().equippedItems, ActiveIDs(shop));
}

TEST_F(ShopCatalogueTest, ClosingTheShopRevertsLockedPreviewsKeepsUnlockedOnesAndTheRecordSurvivesARestart) {
  ShopSaveData stored;
  stored.coins = 500;
  stored.unlockedItems = {"skin_b"};
  ShopModule& shop = Module(stored);
  shop.OnShopOpening();
  shop.PreviewCustomization(shop.GetCustomizationByID("skin_b"));  // unlocked: kept
  shop.PreviewCustomization(shop.GetCustomizationByID("hat_b"));   // locked: reverted
  // 500 - 300 leaves 200, so the next request for 201 is refused and must leave the balance as it
  // is.
  ASSERT_TRUE(shop.PayForPurchase(300));
  EXPECT_FALSE(shop.PayForPurchase(201));  // 200 left
  EXPECT_EQ(shop.Coins(), 200);
  shop.OnShopClosing();
  // The hat goes back to what was worn before the preview, while skin_b stays because the stored
  // record already unlocked it.
  EXPECT_EQ(ActiveIDs(shop), (std::vector<std::string>{"skin_b", "hat_default"}));

  // Reads the file left by the first module, so the coins and equipment below prove that both were
  // saved.
  ShopModule& next = Module();
  EXPECT_EQ(next.Coins(), 200);
  EXPECT_EQ(ActiveIDs(next), (std::vector<std::string>{"skin_b", "hat_default"}));
  EXPECT_TRUE(next.IsCustomizationUnlocked("hat_default"));
}

TEST_F(ShopCatalogueTest, ClosingTheShopWithoutAConfigurationKeepsTheStoredEquipment) {
  ShopSaveData stored;
  stored.equippedItems = {"skin_b"};
  ShopModule::SaveSettingsInternal(stored);
  // SetConfiguration is deliberately left out. Without it IDs cannot be resolved to items, and
  // closing must log one error instead of overwriting the stored list with an empty one.
  ShopModule& shop = *t.World().CreateObject("Shop").AddComponent<ShopModule>();
  shop.OnShopClosing();
  EXPECT_EQ(ShopModule::LoadSettingsInternal().equippedItems, std::vector<std::string>{"skin_b"});
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 1);
  EXPECT_TRUE(t.Log().Contains("Call SetConfiguration before displaying the Shop!"));
}

TEST_F(ShopCatalogueTest, UnlockingEverythingKeepsThePricedDefaultItemsUnlocked) {
  ShopModule& shop = Module();
  shop.UnlockAllCustomizationItems();
  // A second module sees the unlocks only through the file, so this also checks that unlocking
  // everything saves.
  ShopModule& next = Module();
  EXPECT_TRUE(next.IsCustomizationUnlocked("hat_default"));
  EXPECT_TRUE(next.AreAllCustomizationsUnlocked(0));
  EXPECT_TRUE(next.AreAllCustomizationsUnlocked(1));
  // All 3 skins and 2 hats count, but neither default does.
  EXPECT_EQ(next.PurchasedItemCount(), 5);
}

TEST_F(ShopCatalogueTest, RanksOfTwoThreeAndFivePurchases) {
  struct Case {
    int purchases;
    int rankIndex;
    int rankProgress;
  };
  // Ranks need 2, 3 and 5 purchases in turn, so they complete at totals of 2, 5 and 10. Six
  // purchases give index 2 with 6 - 5 = 1 towards the next; ten give index 3, one past the last
  // rank.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{2, 1, 0}, Case{5, 2, 0}, Case{6, 2, 1}, Case{10, 3, 0}}) {
    auto configuration = std::make_shared<ShopConfiguration>();
    ShopConfiguration::TabHolder tab{.Category = "Skins", .DefaultItem = Item("skin_default", 0)};
    ShopSaveData stored;
    // Twelve items leave some locked even in the case with ten purchases.
    for (int i = 0; i < 12; ++i) {
      tab.Items.push_back(Item("skin_" + std::to_string(i), 10));
      if (i < c.purchases) stored.unlockedItems.push_back("skin_" + std::to_string(i));
    }
    configuration->Tabs().push_back(tab);
    configuration->SetRanks({{"A", nullptr, 2}, {"B", nullptr, 3}, {"C", nullptr, 5}});
    ShopModule& shop = Module(stored, configuration);
    int index = -1;
    int progress = -1;
    shop.GetRankProgress(index, progress);
    EXPECT_EQ(index, c.rankIndex) << c.purchases;
    EXPECT_EQ(progress, c.rankProgress) << c.purchases;
    // Module() does not write an empty record, so a file left here could be picked up by a case
    // that expects to start from nothing.
    fs::remove(ShopModule::SavePath());
  }
}

TEST_F(ShopCatalogueTest, FreeUnlocksComeAtTheFourthTwelfthAndTwentyFourthShowing) {
  ShopModule& shop = Module();
  std::vector<int> unlockedAt;
  // The default intervals are 4, 8 and 12, and their running sums 4, 12 and 24 are the calls at
  // which an item is unlocked.
  for (int call = 1; call <= 24; ++call) {
    int current = 0;
    int total = 0;
    // Taken before the call, because the unlock happens inside it and shows only as a longer list.
    const int unlockedBefore = static_cast<int>(shop.Progress().unlockedItems.size());
    CustomizationItemPtr target = shop.GetNextFreeCustomizationItem(true, current, total);
    ASSERT_NE(target, nullptr);
    if (static_cast<int>(shop.Progress().unlockedItems.size()) > unlockedBefore) unlockedAt.push_back(call);
  }
  EXPECT_EQ(unlockedAt, (std::vector<int>{4, 12, 24}));
  EXPECT_EQ(ShopModule::LoadSettingsInternal().nextFreeUnlockProgress, 24);

  shop.UnlockAllCustomizationItems();
  int current = 0;
  int total = 0;
  // With nothing left to unlock the call returns null and does not advance the counter, which
  // stays at 24.
  EXPECT_EQ(shop.GetNextFreeCustomizationItem(true, current, total), nullptr);
  EXPECT_EQ(shop.Progress().nextFreeUnlockProgress, 24);
}

TEST_F(ShopCatalogueTest, FreeUnlockIntervalsOfZeroOrLessAreRefusedAndTheWalkEnds) {
  auto configuration = Catalogue();
  configuration->SetFreeUnlockIntervals({4, 0, -3});
  ShopModule& shop = Module({}, configuration);
  // Both bad entries are raised to 1, with a single error for the whole list.
  EXPECT_EQ(configuration->FreeUnlockIntervals(), (std::vector<int32_t>{4, 1, 1}));
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 1);
  int current = -1;
  int total = -1;
  // With {4, 1, 1} the last interval repeats once the list is used up, so 30 lands exactly on a
  // boundary: 0 of 1. An interval of 0 would use up no progress and the walk could not finish.
  configuration->GetFreeUnlockProgress(30, current, total);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(total, 1);
  // The examples of the default intervals and of a single one.
  ShopConfiguration defaults;
  // For 30 the walk takes off 4, 8 and 12, leaving 6 of a repeated 12. A boundary value belongs to
  // the next interval, so 4 gives 0 of 8.
  for (auto [p, c, n] : {std::tuple{3, 3, 4}, {4, 0, 8}, {12, 0, 12}, {30, 6, 12}}) {
    defaults.GetFreeUnlockProgress(p, current, total);
    EXPECT_EQ(current, c) << p;
    EXPECT_EQ(total, n) << p;
  }
  defaults.SetFreeUnlockIntervals({5});
  defaults.GetFreeUnlockProgress(17, current, total);
  // 17 is three full intervals of 5 with 2 left over.
  EXPECT_EQ(current, 2);
  (void)shop;
}

TEST_F(ShopCatalogueTest, TheRandomUnlockPriceGrowsPerPricedUnlockAndSaturates) {
  struct Case {
    int unlocked;
    double multiplier;
    int64_t price;
  };
  // The price is 100 times the multiplier to the power of the unlocked priced items: 1.5 squared
  // gives 225, and 1.5 cubed gives 337.5, cut to 337. The free default does not count, so no
  // stored unlocks still means 100. The last case exceeds what a double can hold and must end at
  // the largest int64_t.
  for (const Case& c : {Case{0, 1.5, 100}, Case{2, 1.5, 225}, Case{3, 1.5, 337},
                        Case{3, 1e200, std::numeric_limits<int64_t>::max()}}) {
    auto configuration = Catalogue();
    configuration->Tabs()[0].RandomUnlockPrice = 100;
    configuration->Tabs()[0].RandomUnlockPriceMultiplier = c.multiplier;
    ShopSaveData stored;
    for (int i = 0; i < c.unlocked; ++i) stored.unlockedItems.push_back(std::string("skin_") + char('a' + i));
    ShopModule& shop = Module(stored, configuration);
    EXPECT_TRUE(shop.IsSelectedTabUsingRandomUnlock());
    EXPECT_EQ(shop.CalculateRandomUnlockPrice(), c.price) << c.unlocked << " x " << c.multiplier;
    fs::remove(ShopModule::SavePath());
  }
}

TEST_F(ShopCatalogueTest, TheRandomUnlockPicksOnlyLockedItems) {
  ShopSaveData stored;
  stored.unlockedItems = {"skin_a", "skin_c"};
  ShopModule& shop = Module(stored);
  // Repeated because the pick is random and a single draw could hit the locked item by chance.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(shop.GetRandomUnlockItem()->ID(), "skin_b");
  shop.UnlockCustomizationItem(*shop.GetCustomizationByID("skin_b"), false);
  // The hats are still locked, so null also shows that the draw stays within one tab.
  EXPECT_EQ(shop.GetRandomUnlockItem(), nullptr);
}

TEST(CustomizationMaterialTest, AnOutOfRangeSlotIsRefusedWithALogLineAndASingleSlotZeroEntryReplacesTheSharedMaterial) {
  TestEngine t;
  auto gold = engine::Material::Create();
  auto red = engine::Material::Create();
  auto& renderer = *t.World().CreateObject("Body").AddComponent<engine::MeshRenderer>();
  nalo::CustomizationMaterial item;
  item.SetID("skin_gold");

  // A negative slot is refused even as the only entry, and the renderer keeps its zero materials.
  item.SetMaterials({{.Material = {.engineObject = gold}, .MaterialIndex = -1}});
  EXPECT_FALSE(item.ApplyTo(renderer));
  EXPECT_EQ(renderer.materialCount(), 0);
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 1);

  // The renderer has no material slots yet, but a lone entry for slot 0 sets the shared material,
  // so it needs no existing slot.
  item.SetMaterials({{.Material = {.engineObject = gold}, .MaterialIndex = 0}});
  EXPECT_TRUE(item.ApplyTo(renderer));
  // The result tells whether anything changed, not whether the item fits.
  EXPECT_FALSE(item.ApplyTo(renderer));  // already worn
  EXPECT_EQ(renderer.sharedMaterial(), gold);

  renderer.SetSharedMaterials({gold, gold});
  // Slot 1 exists and slot 5 does not: the valid entry is still applied and the call returns true,
  // while the bad one adds the second error of this test.
  item.SetMaterials({{.Material = {.engineObject = red}, .MaterialIndex = 1}, {.Material = {.engineObject = red}, .MaterialIndex = 5}});
  EXPECT_TRUE(item.ApplyTo(renderer));
  EXPECT_EQ(renderer.sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{gold, red}));
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 2);
}

}  // namespace

namespace {

TEST(CustomizationTextureTest, ATextureGoesUnderThePropertyTheMaterialHasAndNoTexturesHideThePart) {
  TestEngine t;
  auto stripes = engine::Texture::Create(engine::Image(2, 2));
  auto& renderer = *t.World().CreateObject("Shield").AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(engine::Material::Create(engine::Shader::Lit));
  nalo::CustomizationTexture look;
  look.SetTextures({{.Texture = {.engineObject = stripes}}});  // "_MainTex", falling back to "_BaseMap"
  EXPECT_TRUE(look.ApplyTo(renderer));
  EXPECT_EQ(renderer.material().GetTexture("_BaseMap"), stripes);
  EXPECT_FALSE(look.ApplyTo(renderer));

  // An item without textures disables the renderer, and that counts as a change.
  nalo::CustomizationTexture none;
  EXPECT_TRUE(none.ApplyTo(renderer));
  EXPECT_FALSE(renderer.enabled());
  // Applying a look with textures has to enable the renderer again, or the part would stay hidden
  // after switching items.
  look.ApplyTo(renderer);
  EXPECT_TRUE(renderer.enabled());
}

TEST(CustomizationSceneObjectTest, AnItemWithoutATemplateMakesNothingAndOneWithATemplateSitsAtItsPlacement) {
  TestEngine t;
  engine::GameObject& head = t.World().CreateObject("Head");
  nalo::CustomizationSceneObject noHat;
  // Without a template the parent must not even gain an empty child.
  EXPECT_EQ(noHat.Instantiate(head.transform()), nullptr);
  EXPECT_TRUE(head.transform().children().empty());

  engine::GameObject& crown = t.World().CreateObject("Crown");
  nalo::CustomizationSceneObject hat;
  hat.SetTemplate({.engineObject = engine::Ref<engine::GameObject>(crown)});
  engine::Transform* made = hat.Instantiate(head.transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), &head.transform());
  // No placement was set, so the instance has unit scale.
  EXPECT_EQ(made->localScale(), glm::vec3(1.f));
}

TEST(ShopConfigurationTest, UpdatingPricesChangesTheSamePositionsOfEveryTab) {
  auto configuration = Catalogue();
  // Prices are matched by position within each tab: the first item gets 7 and the second 9. The
  // list is shorter than the Skins tab, so the third skin keeps 300.
  const std::vector<int64_t> prices{7, 9};
  configuration->UpdatePrices(prices);
  EXPECT_EQ(configuration->Tabs()[0].Items[0]->Price(), 7);
  EXPECT_EQ(configuration->Tabs()[0].Items[1]->Price(), 9);
  EXPECT_EQ(configuration->Tabs()[0].Items[2]->Price(), 300);
  EXPECT_EQ(configuration->Tabs()[1].Items[1]->Price(), 9);
}

}  // namespace
