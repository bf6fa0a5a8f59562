#include "shop/ShopModule.h"

#include <limits>

#include "engine/base/Log.h"

namespace nalo {

void ShopModule::OnCreate() { LoadSettings(); }

void ShopModule::LoadSettings() {
  saveData = LoadSettingsInternal();
  unlockedItemsSet.clear();
  unlockedItemsSet.insert(saveData.unlockedItems.begin(), saveData.unlockedItems.end());
}

void ShopModule::SetConfiguration(std::shared_ptr<ShopConfiguration> newConfiguration) {
  if (!newConfiguration || newConfiguration == configuration) return;
  configuration = std::move(newConfiguration);
}

void ShopModule::IncrementCoins(int64_t amount, bool saveChanges) {
  if (amount == 0) return;
  // The stored balance comes from a file and may sit near the limit: saturate rather than
  // overflow (undefined).
  int64_t coins = 0;
  if (__builtin_add_overflow(saveData.coins, amount, &coins)) {
    coins = amount > 0 ? std::numeric_limits<int64_t>::max() : 0;
  }
  saveData.coins = coins < 0 ? 0 : coins;
  if (saveChanges) SaveSettings();
  IncrementCoinEvent();
}

bool ShopModule::IsCustomizationUnlocked(std::string_view customizationItemID) const {
  return unlockedItemsSet.find(customizationItemID) != unlockedItemsSet.end();
}

void ShopModule::ResetSettings() {
  DeleteSaveFile();
  LoadSettings();
}

}  // namespace nalo
