/*
 * Keeps purchased upgrade levels in the preferences and turns a cost text into the price of the
 * next level. ParseCostOrder builds the list that CostAtLevel indexes with a level, usually one
 * read by Level.
 */
#include "shop/IdleUpgrades.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/storage/Prefs.h"

namespace nalo::IdleUpgrades {
namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

int32_t ParseCost(std::string_view piece) {
  std::string_view digits = Trimmed(piece);
  // from_chars takes a minus but not a plus; a sign must still be followed by the number.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || digits.starts_with('+') || digits.starts_with(' ')) return UNPARSABLE_COST;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Both tests are needed: "12x" parses as 12 but stops before the x, and a number too large for
  // int32_t sets the error. Either way the piece costs UNPARSABLE_COST.
  return error == std::errc() && end == digits.data() + digits.size() ? value : UNPARSABLE_COST;
}

}  // namespace

std::string PreferenceKey(IdleUpgradeType type) {
  return std::string(PREFS_KEY_PREFIX) + std::to_string(static_cast<int>(type));
}

std::string_view Name(IdleUpgradeType type) { return type == IdleUpgradeType::Health ? "health" : "power"; }

int32_t Level(IdleUpgradeType type) { return std::max(0, engine::Prefs::GetInt(PreferenceKey(type), 0)); }

int32_t IncrementLevel(IdleUpgradeType type) {
  // Read through Level, so a stored -3 counts as 0 and 1 is stored next.
  const int32_t level = Level(type);
  const int32_t next = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
  engine::Prefs::SetInt(PreferenceKey(type), next);
  // At once: the coins paid for it are already saved.
  engine::Prefs::Save();
  return next;
}

std::vector<int32_t> ParseCostOrder(std::string_view text) {
  std::string bare(text);
  std::erase_if(bare, [](char c) { return c == '[' || c == ']'; });
  std::vector<int32_t> costs;
  std::string_view rest = bare;
  for (;;) {
    const size_t comma = rest.find(',');
    // Without a comma the length is npos, so substr takes the whole rest. An empty piece still
    // counts: "[50,,400]" gives 50, 100, 400, which keeps later costs at their levels.
    costs.push_back(ParseCost(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return costs;
}

int32_t CostAtLevel(std::span<const int32_t> costOrder, int32_t level) {
  if (costOrder.empty()) return 0;
  const size_t last = costOrder.size() - 1;
  // The level is raised to 0 before the cast, since -1 as size_t would be huge and pick the last
  // cost. With 100, 200, 400, 600, level 2 costs 400 and level 9 costs 600.
  return costOrder[std::min(static_cast<size_t>(std::max(level, 0)), last)];
}

}  // namespace nalo::IdleUpgrades
