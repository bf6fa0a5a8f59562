#pragma once
// ShopModule: the template's shop (NaloTemplate::Shop()): the player's coins, the catalogue in
// use, which items are unlocked and which are worn, the ranks and the free unlocks, all stored
// in one record, SaveData, in "configuration.dat". The record is loaded when the module is
// created and kept in memory; each save rewrites the whole file.
//
// Everything that gives or takes coins goes through IncrementCoins, which never lets the
// balance fall below 0 and tells IncrementCoinEvent's listeners after every change:
//
//   if (ShopModule* shop = NaloTemplate::Shop()) shop->IncrementCoins(reward, true);
//
// Wearing items. After a configuration is applied, the active list holds one item per tab (the
// equipped one, or the tab's default). Level code listens to OnCustomizationChanged and puts
// the items on its player (game/CannonCustomization does it for the cannon); RefreshCustomization
// raises it at will. Selecting an item in the shop menu previews it (it is active at once);
// closing the menu keeps unlocked choices and reverts locked previews.
//
// How the pieces fit: this module holds the data and the rules (coins, unlocks, equipment,
// purchases, the random unlock's price and pick, ranks, free unlocks; the .cpp files are split
// by those concerns); the menu's widgets live in ui/ShopMenu, which registers itself as the
// module's ShopMenuView. docs/shop.md tells the whole story.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "serialization/ProgressStore.h"
#include "shop/CustomizationItem.h"
#include "shop/ShopConfiguration.h"
#include "shop/ShopMenuView.h"
#include "shop/ShopSaveData.h"

namespace nalo {

class ShopModule : public engine::Component, public ProgressStore<ShopSaveData> {
 public:
  static constexpr std::string_view TypeName = "ShopModule";
  static constexpr std::string_view NOT_CONFIGURED_ERROR = "Call SetConfiguration before displaying the Shop!";

  using TabHolder = ShopConfiguration::TabHolder;
  using CustomizationList = std::vector<CustomizationItemPtr>;

  // --- Callbacks (add with Add, remove with the token) ---------------------------------------
  // Raised by every IncrementCoins with a non-zero amount, after the balance and the file are
  // updated (also when the clamp at 0 leaves the balance as it was).
  engine::Signal<> IncrementCoinEvent;
  // Raised with the active list when the worn or previewed items change.
  engine::Signal<const CustomizationList&> OnCustomizationChanged;
  // Raised when a click in the menu selects another tab.
  engine::Signal<const TabHolder&> OnActiveTabChanged;
  // When set and returning true, it has taken over the closing of the shop.
  std::function<bool()> CloseShopHandler;

  // --- Configuration and catalogue ------------------------------------------------------------
  // Takes a catalogue into use (nothing when it is empty or already in use): stamps each tab's
  // category on its items, derives the active items from the stored equipment, counts the
  // purchases for the ranks and unlocks the default items (in memory; the next save stores
  // them). Free-unlock intervals of 0 or less are refused with a log line.
  void SetConfiguration(std::shared_ptr<ShopConfiguration> newConfiguration);
  [[nodiscard]] const std::shared_ptr<ShopConfiguration>& Configuration() const { return configuration; }
  [[nodiscard]] bool AutoSaveFreeUnlockProgress() const;
  // The configuration's validated shop scene, or empty.
  [[nodiscard]] std::string ShopScene() const;
  // For every tab of this category: its default item, then its items.
  [[nodiscard]] CustomizationList GetAllCustomizations(std::string_view category) const;
  // The first tab item (default items are not searched) with this ID, or null.
  [[nodiscard]] CustomizationItemPtr GetCustomizationByID(std::string_view id) const;

  // --- Coins ----------------------------------------------------------------------------------
  [[nodiscard]] int64_t Coins() const { return saveData.coins; }
  // Adds coins (takes them when negative). An amount of 0 does nothing at all; otherwise the
  // balance is clamped at 0 (and at the largest 64-bit value), saved when `saveChanges`, and
  // IncrementCoinEvent is raised.
  void IncrementCoins(int64_t amount, bool saveChanges);

  // --- Unlocking and wearing ------------------------------------------------------------------
  // Free items (price 0 or less) always count as unlocked; others when their ID is stored.
  [[nodiscard]] bool IsCustomizationUnlocked(const CustomizationItem& customizationItem) const;
  // Whether the ID is among the stored unlocked items (exact match; prices are not looked at).
  [[nodiscard]] bool IsCustomizationUnlocked(std::string_view customizationItemID) const;
  // Stores the item as unlocked (nothing when it already counts as unlocked).
  void UnlockCustomizationItem(const CustomizationItem& customizationItem, bool saveSettings);
  // Unlocks every item of the catalogue, the tabs' default items included, and saves.
  void UnlockAllCustomizationItems();
  // Wears the item in place of the one of its category (also in the state the menu reverts
  // to); with `saveChanges` stores the equipment. It neither checks the unlock nor raises
  // OnCustomizationChanged.
  void EquipCustomizationItem(const CustomizationItemPtr& customizationItem, bool saveChanges);
  // The live list of worn (or, while the menu is open, previewed) items, one per tab.
  [[nodiscard]] const CustomizationList& GetActiveCustomizations() const { return activePlayerCustomizations; }
  [[nodiscard]] CustomizationItemPtr GetActiveCustomization(std::string_view category) const;
  void RefreshCustomization();

  // --- The shop menu's side (ui/ShopMenu drives these) ----------------------------------------
  // Called by the UI module when it shows / hides ShopMenu.
  void OnShopOpening();
  void OnShopClosing();
  // Leaves the shop (the close button's action): CloseShopHandler first, else the menu.
  void ReturnToMainMenu();
  void SetMenuView(ShopMenuView* view) { menuView = view; }
  [[nodiscard]] int SelectedTab() const { return selectedTab; }
  // Selects a tab (raising OnActiveTabChanged when it changed); false for an index outside
  // the tabs.
  bool SelectTab(int tabIndex);
  // The selected tab, or null without tabs.
  [[nodiscard]] const TabHolder* GetActiveTab() const;
  [[nodiscard]] bool IsSelectedTabUsingRandomUnlock() const;
  // Every item of the tab's Items counts as unlocked (the default item is not looked at).
  [[nodiscard]] bool AreAllCustomizationsUnlocked(int tabIndex) const;
  // Previews the item: it replaces its category in the active list, OnCustomizationChanged.
  void PreviewCustomization(const CustomizationItemPtr& customizationItem);
  // The selected tab's random-unlock price: its base price times the multiplier once per
  // priced item already unlocked, truncated, saturating at the largest 64-bit value.
  [[nodiscard]] int64_t CalculateRandomUnlockPrice() const;
  // A locked item of the selected tab, drawn with weights 1 / price; null when none is locked.
  [[nodiscard]] CustomizationItemPtr GetRandomUnlockItem() const;
  // Takes `price` coins for a purchase (no coin event) when the balance allows; false when not.
  bool PayForPurchase(int64_t price);
  // A purchase's rank step: when the catalogue has ranks and not everything is bought, counts
  // it and gives the rank's progress before it and the rank's length (false: no rank-up to show).
  bool CountPurchaseForRank(int& progressCurrent, int& progressTotal);
  // The analytics of a purchase ("buy_" or "rewarded_ad_" and the category).
  void SendPurchaseEvent(const CustomizationItem& item, bool viaVideoAd, int64_t price) const;

  // --- Ranks and free unlocks -----------------------------------------------------------------
  [[nodiscard]] int PurchasedItemCount() const { return purchasedItemCount; }
  [[nodiscard]] int TotalPurchasableItemCount() const { return totalPurchasableItemCount; }
  // The rank reached with the purchases made, and the purchases into it; past the last rank
  // the index equals the number of ranks.
  void GetRankProgress(int& rankIndex, int& rankProgress) const;
  // The target of the free-unlock progress (choosing one when there is none), advanced by one
  // step when `shouldProgress`; unlocked for free when the step completes its interval. With
  // `unlockProgressTotal` at 0 or below, both values are filled in from the stored counter
  // (the steps done before this one, and the interval's length). Null when all is unlocked.
  CustomizationItemPtr GetNextFreeCustomizationItem(bool shouldProgress, int& unlockProgressCurrent,
                                                    int& unlockProgressTotal);

  // --- The record -----------------------------------------------------------------------------
  // Writes the record now.
  using ProgressStore::SaveSettings;
  // Deletes the file and starts from a fresh record.
  void ResetSettings();

 protected:
  // Loads the progress, before any configuration is set.
  void OnCreate() override;

 private:
  // Heterogeneous lookup, so that asking by string_view builds no string.
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void LoadSettings();
  void ApplyTab(TabHolder& tab);
  void StoreEquippedItems();
  [[nodiscard]] CustomizationItemPtr ChooseFreeUnlockTarget();
  [[nodiscard]] static int ActiveLevelIndex();

  std::shared_ptr<ShopConfiguration> configuration;
  // Always exactly the IDs of saveData.unlockedItems.
  std::unordered_set<std::string, StringHash, std::equal_to<>> unlockedItemsSet;
  int purchasedItemCount = 0;         // tab items whose ID is stored as unlocked; the rank counter
  int totalPurchasableItemCount = 0;  // tab items of the catalogue
  CustomizationList cachedPlayerCustomizations;  // as worn when the menu last opened
  CustomizationList activePlayerCustomizations;  // worn or previewed, one per category
  int selectedTab = 0;  // kept while the application runs, not stored
  ShopMenuView* menuView = nullptr;
};

}  // namespace nalo
