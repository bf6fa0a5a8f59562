#pragma once
// Idle upgrades: lasting levels bought with coins, one per upgrade type, kept in the stored
// preferences under "IdleUpgradeMonitor_" + the type's number ("IdleUpgradeMonitor_0" for
// Health). The levels only count purchases: what a level means in play is the level code's.
//
//   const int extraHits = IdleUpgrades::Level(IdleUpgradeType::Health);  // 0 on a fresh install
//
// The main menu's IdleUpgradeMonitor widgets (src/ui) sell them; the costs per level come from
// the remote value "IDLE_UPGRADES_COST_ORDER" with the default "[100,200,400,600]", the last
// cost repeating for every higher level.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/EnumNames.h"

namespace nalo {

enum class IdleUpgradeType { Health = 0, Power = 1 };

namespace IdleUpgrades {

inline constexpr std::string_view PREFS_KEY_PREFIX = "IdleUpgradeMonitor_";
inline constexpr std::string_view COST_ORDER_REMOTE_KEY = "IDLE_UPGRADES_COST_ORDER";
inline constexpr std::string_view DEFAULT_COST_ORDER = "[100,200,400,600]";
inline constexpr int32_t UNPARSABLE_COST = 100;

[[nodiscard]] std::string PreferenceKey(IdleUpgradeType type);
// "health" or "power", for analytics.
[[nodiscard]] std::string_view Name(IdleUpgradeType type);

// The stored level; absent means 0, and a stored level below 0 (a damaged or edited
// preference) reads as 0 too.
[[nodiscard]] int32_t Level(IdleUpgradeType type);
// Stores one level more (saturating at the largest level) and returns it.
int32_t IncrementLevel(IdleUpgradeType type);

// The costs of a text such as "[100, 200,400]": brackets removed, split at every comma, each
// piece an integer with optional white space and sign, or UNPARSABLE_COST when it is not one.
// Never empty: a text without commas is one piece.
[[nodiscard]] std::vector<int32_t> ParseCostOrder(std::string_view text);
// The cost of buying the level after `level`: costOrder[min(level, last)]; 0 for no costs.
[[nodiscard]] int32_t CostAtLevel(std::span<const int32_t> costOrder, int32_t level);

}  // namespace IdleUpgrades
}  // namespace nalo

template <>
struct engine::EnumNames<nalo::IdleUpgradeType> {
  static constexpr std::array<std::pair<nalo::IdleUpgradeType, std::string_view>, 2> entries{
      {{nalo::IdleUpgradeType::Health, "Health"}, {nalo::IdleUpgradeType::Power, "Power"}}};
};
