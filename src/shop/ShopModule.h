#pragma once
// ShopModule (the coin store): the player's coins and the shop's stored progress
// (NaloTemplate::Shop()). The progress is one record, SaveData, loaded from "configuration.dat"
// when the module is created and kept in memory; each save rewrites the whole file.
//
// Everything that gives or takes coins goes through IncrementCoins, which never lets the
// balance fall below 0 and tells IncrementCoinEvent's listeners after every change:
//
//   if (ShopModule* shop = NaloTemplate::Shop()) shop->IncrementCoins(reward, true);
//
// A gain the player should see fly into the coin counter is UIModule::GainCoins, which stores
// it here and shows it in one call.
//
// Unlocked items are kept by ID in the order they were unlocked, with a set beside the list for
// lookups. The catalogue side (items, tabs, equipping, ranks, free unlocks) and the shop menu
// build on this record and this configuration.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "serialization/ProgressStore.h"
#include "shop/ShopConfiguration.h"
#include "shop/ShopSaveData.h"

namespace nalo {

class ShopModule : public engine::Component, public ProgressStore<ShopSaveData> {
 public:
  static constexpr std::string_view TypeName = "ShopModule";

  // Raised by every IncrementCoins with a non-zero amount, after the balance and the file are
  // updated (also when the clamp at 0 leaves the balance as it was).
  engine::Signal<> IncrementCoinEvent;

  // Takes a configuration into use; nothing when it is empty or already in use.
  void SetConfiguration(std::shared_ptr<ShopConfiguration> newConfiguration);
  [[nodiscard]] const std::shared_ptr<ShopConfiguration>& Configuration() const { return configuration; }

  [[nodiscard]] int64_t Coins() const { return saveData.coins; }
  // Adds coins (takes them when negative). An amount of 0 does nothing at all; otherwise the
  // balance is clamped at 0 (and at the largest 64-bit value), saved when `saveChanges`, and
  // IncrementCoinEvent is raised.
  void IncrementCoins(int64_t amount, bool saveChanges);

  // Whether the ID is among the stored unlocked items (exact match; prices are not looked at).
  [[nodiscard]] bool IsCustomizationUnlocked(std::string_view customizationItemID) const;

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

  std::shared_ptr<ShopConfiguration> configuration;
  // Always exactly the IDs of saveData.unlockedItems.
  std::unordered_set<std::string, StringHash, std::equal_to<>> unlockedItemsSet;
};

}  // namespace nalo
