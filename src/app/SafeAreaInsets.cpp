/*
 * Turns the text of four edge insets into the screen's safe area. ReadSafeAreaInsets checks the
 * text alone and needs no screen; ApplySafeAreaInsets parses it again and measures it against the
 * current screen size, so that size must be set first. Problems travel as a sentence, and an empty
 * one means success.
 */
#include "app/SafeAreaInsets.h"

#include "engine/base/Screen.h"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

namespace nalo {
namespace {

// With each inset capped here, the sum of two opposite edges is at most 20000 and cannot overflow
// an int.
constexpr int kMaxInset = 10000;

}  // namespace

std::string ReadSafeAreaInsets(const std::string& text, SafeAreaInsets& insets) {
  const std::string expected = "expected four whole numbers of pixels from 0 to " + std::to_string(kMaxInset) +
                               " for the top, bottom, left and right edges, as 90,60,0,0";
  std::array<int, 4> values{};
  std::string_view rest = text;
  for (size_t i = 0; i < values.size(); ++i) {
    const size_t comma = rest.find(',');
    const bool last = i + 1 == values.size();
    // The first three pieces must be followed by a comma and the fourth must not: "90,60,0" fails
    // on its third piece, "1,2,3,4,5" on its fourth.
    if (last != (comma == std::string_view::npos)) return "'" + text + "' does not have four numbers: " + expected;
    const std::string_view piece = rest.substr(0, comma);
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), values[i]);
    // from_chars stops at the first character that is no digit, so comparing `end` refuses "90px";
    // "-5" parses and is caught by the range test.
    if (error != std::errc() || end != piece.data() + piece.size() || piece.empty() || values[i] < 0 ||
        values[i] > kMaxInset) {
      return "'" + std::string(piece) + "' in '" + text + "' is not a number of pixels: " + expected;
    }
    if (!last) rest.remove_prefix(comma + 1);
  }
  // Assigned only after all four pieces pass, so a failure leaves the caller's `insets` untouched.
  insets = {.top = values[0], .bottom = values[1], .left = values[2], .right = values[3]};
  return {};
}

bool ApplySafeAreaInsets(const std::string& text, std::string& error) {
  SafeAreaInsets insets;
  error = ReadSafeAreaInsets(text, insets);
  if (!error.empty()) return false;
  const int width = engine::Screen::width(), height = engine::Screen::height();
  // Equality is refused too, so at least one pixel remains in each direction.
  if (insets.top + insets.bottom >= height || insets.left + insets.right >= width) {
    error = "'" + text + "' leaves nothing of the " + std::to_string(width) + " x " + std::to_string(height) +
            " pixel screen";
    return false;
  }
  // y counts up from the bottom edge, hence the bottom inset: "90,60,0,0" on 720 x 1280 gives y 60
  // and height 1130.
  engine::Screen::SetSafeArea({.x = static_cast<float>(insets.left),
                               .y = static_cast<float>(insets.bottom),
                               .width = static_cast<float>(width - insets.left - insets.right),
                               .height = static_cast<float>(height - insets.top - insets.bottom)});
  return true;
}

}  // namespace nalo
