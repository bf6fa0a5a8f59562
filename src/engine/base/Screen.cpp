/*
 * Keeps one process-wide record of the screen, which the setters change and the getters read.
 */
#include "engine/base/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct ScreenState {
  int width = 720;
  int height = 1280;
  float dpi = 160;
  std::optional<Rect> safeArea;
};

ScreenState& SharedScreenState() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return SharedScreenState().width; }
int Screen::height() { return SharedScreenState().height; }
float Screen::dpi() { return SharedScreenState().dpi; }

// Without a set area the rectangle is worked out at each call and follows SetSize; a set area
// stays as given when the size changes.
Rect Screen::safeArea() {
  const ScreenState& s = SharedScreenState();
  return s.safeArea.value_or(Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)});
}

void Screen::SetSize(int width, int height) {
  // At least one pixel each way, so an aspect ratio never divides by zero.
  SharedScreenState().width = std::max(1, width);
  SharedScreenState().height = std::max(1, height);
}

// Zero, negative values and NaN fail the comparison and give 160.
void Screen::SetDpi(float dpi) { SharedScreenState().dpi = dpi > 0 ? dpi : 160; }
void Screen::SetSafeArea(const Rect& area) { SharedScreenState().safeArea = area; }
void Screen::ClearSafeArea() { SharedScreenState().safeArea.reset(); }

}  // namespace engine
