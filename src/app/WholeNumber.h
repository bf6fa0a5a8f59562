#pragma once
// Reading a whole number from text as given, in decimal digits only: the flags of `nalo` and the
// browser page's query read their counts and seeds with it.

#include <charconv>
#include <string>
#include <system_error>

namespace nalo {

// Empty when `text` is a whole number from `min` to `max` (stored in `value`); else the problem.
template <class T>
std::string ReadWholeNumber(const std::string& text, T min, T max, T& value) {
  const std::string expected = "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  value = T{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return "'" + text + "' is out of range: " + expected;
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return "'" + text + "' is not a number: " + expected;
  if (value < min || value > max) return "'" + text + "' is out of range: " + expected;
  return {};
}

}  // namespace nalo
