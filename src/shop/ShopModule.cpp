// The shop module's data side: the record, coins, the catalogue in use, unlocking and wearing.
// Purchases and the menu's rules are in ShopModulePurchases.cpp, ranks and free unlocks in
// ShopModuleRanks.cpp.
#include "shop/ShopModule.h"

#include <algorithm>
#include <limits>

#include "core/NaloTemplate.h"
#include "engine/base/Log.h"
#include "progression/GalleryModule.h"

namespace nalo {

namespace {

// Removes every entry of the item's category (last to first), then appends the item.
void ReplaceCategory(ShopModule::CustomizationList& list, const CustomizationItemPtr& item) {
  // Going backwards, an erase moves only entries already looked at, so none is skipped. The test
  // decrements after comparing, which lets the unsigned index stop at 0.
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i]->Category() == item->Category()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  list.push_back(item);
}

// A catalogue the module can rely on: no empty item slots, a default item on every tab.
void DropIncompleteEntries(ShopConfiguration& configuration) {
  auto& tabs = configuration.Tabs();
  const std::string& file = configuration.path().empty() ? configuration.name() : configuration.path();
  for (size_t t = 0; t < tabs.size(); ++t) {
    auto& items = tabs[t].Items;
    // Moves the filled slots forward in their display order; nothing is erased until the log line
    // is written. This edits the configuration object itself, so others holding it see the shorter
    // list.
    const auto empty = std::remove(items.begin(), items.end(), nullptr);
    if (empty != items.end()) {
      engine::Log::Error("{}: m_tabs[{}].Items has empty entries; they are left out", file, t);
      items.erase(empty, items.end());
    }
  }
  // ApplyTab, GetAllCustomizations and UnlockAllCustomizationItems use DefaultItem without a null
  // check, so such a tab goes as a whole, its items for sale included. One line is logged however
  // many tabs are dropped.
  const auto withoutDefault =
      std::remove_if(tabs.begin(), tabs.end(), [](const ShopConfiguration::TabHolder& tab) { return !tab.DefaultItem; });
  if (withoutDefault != tabs.end()) {
    engine::Log::Error("{}: a tab without a DefaultItem is left out of the shop", file);
    tabs.erase(withoutDefault, tabs.end());
  }
}

}  // namespace

void ShopModule::OnCreate() {
  cachedPlayerCustomizations.reserve(4);
  activePlayerCustomizations.reserve(4);
  LoadSettings();
}

// The unlocked IDs are held twice: the list in saveData is the record, the set answers lookups.
// Code that changes one must change the other, or IsCustomizationUnlocked disagrees with what is
// saved.
void ShopModule::LoadSettings() {
  saveData = LoadSettingsInternal();
  unlockedItemsSet.clear();
  unlockedItemsSet.insert(saveData.unlockedItems.begin(), saveData.unlockedItems.end());
}

void ShopModule::ResetSettings() {
  // The file must go first, or LoadSettings would read the old record straight back.
  DeleteSaveFile();
  LoadSettings();
}

void ShopModule::SetConfiguration(std::shared_ptr<ShopConfiguration> newConfiguration) {
  // Passing the configuration already in use does nothing, so edits made to it in place are not
  // picked up by setting it again.
  if (!newConfiguration || newConfiguration == configuration) return;
  configuration = std::move(newConfiguration);
  configuration->ValidateFreeUnlockIntervals();
  // Must run before the ApplyTab loop, which dereferences every item and default item.
  DropIncompleteEntries(*configuration);
  // ApplyTab appends to this list and adds to both counts, so they start from nothing for each
  // catalogue.
  activePlayerCustomizations.clear();
  purchasedItemCount = 0;
  totalPurchasableItemCount = 0;
  for (TabHolder& tab : configuration->Tabs()) ApplyTab(tab);
  // The menu is told last, when categories, worn items and counts are complete.
  if (menuView != nullptr) menuView->OnConfigurationSet(*configuration);
}

void ShopModule::ApplyTab(TabHolder& tab) {
  // The category is stamped before the item can enter the worn list, because ReplaceCategory and
  // GetActiveCustomization match items by it.
  tab.DefaultItem->SetCategory(tab.Category);
  for (const CustomizationItemPtr& item : tab.Items) item->SetCategory(tab.Category);

  const auto& equipped = saveData.equippedItems;
  // The first item in display order with a saved ID wins. Saved IDs that match nothing here, such
  // as a default item's or one from another catalogue, are passed over, and the default item is
  // worn.
  const auto worn = std::find_if(tab.Items.begin(), tab.Items.end(), [&](const CustomizationItemPtr& item) {
    return std::find(equipped.begin(), equipped.end(), item->ID()) != equipped.end();
  });
  activePlayerCustomizations.push_back(worn != tab.Items.end() ? *worn : tab.DefaultItem);

  totalPurchasableItemCount += static_cast<int>(tab.Items.size());
  // Counts recorded IDs and ignores the price: three items, of which one was bought and one is
  // free but not recorded, add 3 to the total and 1 to the purchased count.
  purchasedItemCount += static_cast<int>(std::count_if(tab.Items.begin(), tab.Items.end(), [this](const auto& item) {
    return IsCustomizationUnlocked(item->ID());
  }));
  // Recorded by ID, because a default item with a price above 0 would otherwise read as locked.
  // Nothing is saved here; the entry reaches the file with a later save.
  if (!IsCustomizationUnlocked(tab.DefaultItem->ID())) {
    saveData.unlockedItems.push_back(tab.DefaultItem->ID());
    unlockedItemsSet.insert(tab.DefaultItem->ID());
  }
}

bool ShopModule::AutoSaveFreeUnlockProgress() const {
  return configuration ? configuration->AutoSaveFreeUnlockProgress() : true;
}

// The pointer does not pass on const, so this const method can still run the configuration's
// one-time scene check, which may clear the name.
std::string ShopModule::ShopScene() const { return configuration ? configuration->ShopScene() : std::string(); }

ShopModule::CustomizationList ShopModule::GetAllCustomizations(std::string_view category) const {
  CustomizationList all;
  if (!configuration) return all;
  for (const TabHolder& tab : configuration->Tabs()) {
    if (tab.Category != category) continue;
    // The default item comes first, then the items for sale in display order. Tabs that share a
    // category are joined in tab order.
    all.push_back(tab.DefaultItem);
    all.insert(all.end(), tab.Items.begin(), tab.Items.end());
  }
  return all;
}

// Searches only the items for sale: the ID of a default item gives null unless that item is also
// listed in Items.
CustomizationItemPtr ShopModule::GetCustomizationByID(std::string_view id) const {
  if (!configuration) return nullptr;
  for (const TabHolder& tab : configuration->Tabs()) {
    for (const CustomizationItemPtr& item : tab.Items) {
      if (item->ID() == id) return item;
    }
  }
  return nullptr;
}

void ShopModule::IncrementCoins(int64_t amount, bool saveChanges) {
  if (amount == 0) return;
  // The stored balance comes from a file and may sit near the limit: saturate rather than
  // overflow (undefined).
  int64_t coins = 0;
  if (__builtin_add_overflow(saveData.coins, amount, &coins)) {
    coins = amount > 0 ? std::numeric_limits<int64_t>::max() : 0;
  }
  // A negative amount spends coins but stops at 0: a balance of 50 with -80 becomes 0, not -30.
  // The caller is not told of the shortfall, so it has to check the balance first.
  saveData.coins = coins < 0 ? 0 : coins;
  if (saveChanges) SaveSettings();
  // Raised after the balance is stored, so a listener reads the new value. It is raised even if
  // clamping left the balance unchanged.
  IncrementCoinEvent();
}

bool ShopModule::IsCustomizationUnlocked(const CustomizationItem& customizationItem) const {
  return customizationItem.Price() <= 0 || IsCustomizationUnlocked(customizationItem.ID());
}

bool ShopModule::IsCustomizationUnlocked(std::string_view customizationItemID) const {
  return unlockedItemsSet.find(customizationItemID) != unlockedItemsSet.end();
}

void ShopModule::UnlockCustomizationItem(const CustomizationItem& customizationItem, bool saveSettings) {
  // Keeps the saved list free of repeats. A free item also returns here, so its ID is not recorded
  // and it would read as locked if it were given a price later.
  if (IsCustomizationUnlocked(customizationItem)) return;
  saveData.unlockedItems.push_back(customizationItem.ID());
  unlockedItemsSet.insert(customizationItem.ID());
  if (saveSettings) SaveSettings();
}

void ShopModule::UnlockAllCustomizationItems() {
  // Without a catalogue there is nothing to unlock, and clearing the list would lose the
  // player's unlocks.
  if (!configuration) {
    engine::Log::Error(NOT_CONFIGURED_ERROR);
    return;
  }
  // The list is rebuilt rather than extended, so IDs that the current catalogue does not hold are
  // dropped from the record.
  saveData.unlockedItems.clear();
  for (const TabHolder& tab : configuration->Tabs()) {
    // The default items stay unlocked: a priced default would otherwise read as locked.
    saveData.unlockedItems.push_back(tab.DefaultItem->ID());
    for (const CustomizationItemPtr& item : tab.Items) saveData.unlockedItems.push_back(item->ID());
  }
  unlockedItemsSet.clear();
  unlockedItemsSet.insert(saveData.unlockedItems.begin(), saveData.unlockedItems.end());
  SaveSettings();
}

// Wears the item in both lists without checking that it is unlocked and without announcing the
// change; RefreshCustomization does the announcing. With saveChanges false the saved record keeps
// the old outfit.
void ShopModule::EquipCustomizationItem(const CustomizationItemPtr& customizationItem, bool saveChanges) {
  if (!customizationItem) return;
  ReplaceCategory(cachedPlayerCustomizations, customizationItem);
  ReplaceCategory(activePlayerCustomizations, customizationItem);
  if (saveChanges) {
    // Reads the active list, so it has to follow the replacement above.
    StoreEquippedItems();
    SaveSettings();
  }
}

void ShopModule::PreviewCustomization(const CustomizationItemPtr& customizationItem) {
  if (!customizationItem) return;
  // Only the active list changes; the cached list and the saved record keep what was worn before
  // the preview.
  ReplaceCategory(activePlayerCustomizations, customizationItem);
  OnCustomizationChanged(activePlayerCustomizations);
}

void ShopModule::StoreEquippedItems() {
  saveData.equippedItems.clear();
  for (const CustomizationItemPtr& item : activePlayerCustomizations) saveData.equippedItems.push_back(item->ID());
}

// Null when no active item has the category, for instance before a configuration is set.
CustomizationItemPtr ShopModule::GetActiveCustomization(std::string_view category) const {
  for (const CustomizationItemPtr& item : activePlayerCustomizations) {
    if (item->Category() == category) return item;
  }
  return nullptr;
}

void ShopModule::RefreshCustomization() { OnCustomizationChanged(activePlayerCustomizations); }

int ShopModule::ActiveLevelIndex() {
  const GalleryModule* gallery = NaloTemplate::Gallery();
  return gallery != nullptr ? gallery->ActiveLevelIndex() : 0;
}

}  // namespace nalo
