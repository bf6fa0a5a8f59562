/*
 * Names a swipe direction by searching its EnumNames table.
 */
#include "input/GestureData.h"

namespace nalo {

std::string_view ToString(SwipeDirection direction) {
  for (const auto& [value, name] : engine::EnumNames<SwipeDirection>::entries) {
    if (value == direction) return name;
  }
  // Reached only by a value outside the enumerators, such as a cast 7.
  return "Unknown";
}

}  // namespace nalo
