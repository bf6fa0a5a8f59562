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

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

Rect Screen::safeArea() {
  const ScreenState& s = State();
  return s.safeArea.value_or(Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)});
}

void Screen::SetSize(int width, int height) {
  State().width = std::max(1, width);
  State().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : 160; }
void Screen::SetSafeArea(const Rect& area) { State().safeArea = area; }
void Screen::ClearSafeArea() { State().safeArea.reset(); }

}  // namespace engine
