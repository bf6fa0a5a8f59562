#pragma once
// The shop's stored state: coins, unlocked and equipped customization items and the free-unlock
// progress, kept in "configuration.dat" in the data folder as the formatter's serialization of
// one NaloTemplateNamespace.ShopModule+SaveData object (docs/save-files.md shows the layout).
// The shop module keeps one in memory and rewrites the whole file when it saves.

#include "serialization/NrbfNullMarks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

class NrbfGraph;

struct ShopSaveData {
  static constexpr std::string_view kClassName = "NaloTemplateNamespace.ShopModule+SaveData";
  static constexpr std::string_view kFileName = "configuration.dat";
  static constexpr std::string_view kDescription = "shop progress";

  int64_t coins = 0;                          // never below 0 after IncrementCoins
  std::vector<std::string> unlockedItems;     // item IDs in the order they were unlocked
  std::vector<std::string> equippedItems;     // one item ID per category, in equipped-list order
  std::optional<std::string> nextFreeUnlock;  // the item the free-unlock progress heads for
  int32_t nextFreeUnlockProgress = 0;         // free-unlock steps since the first start
  // Which list entries above the file holds as null rather than "": the codec's, so that a
  // record read and written back keeps its values.
  NrbfNullMarks storedNulls;

  bool operator==(const ShopSaveData&) const = default;

  // The record as an MS-NRBF stream, appended to `out`. Fails only for a record too large
  // for the format (a string over 256 MiB, a list over 2^30 entries).
  [[nodiscard]] bool Serialize(std::string& out, std::string& error) const;
  [[nodiscard]] static std::optional<ShopSaveData> Deserialize(std::string_view bytes, std::string& error);
  // The record held by an already read graph; fails if its root is of another class.
  [[nodiscard]] static std::optional<ShopSaveData> FromGraph(const NrbfGraph& graph, std::string& error);
};

}  // namespace nalo
