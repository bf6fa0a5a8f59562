#pragma once
// The screen the game is drawn on: its size in pixels and the safe area (the part not covered
// by notches and rounded corners). Pixels, origin bottom-left.

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  [[nodiscard]] bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  [[nodiscard]] glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

class Screen {
 public:
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  [[nodiscard]] static float dpi();
  // The whole screen unless SetSafeArea narrowed it.
  [[nodiscard]] static Rect safeArea();

  // Set by the window (or by tests and the headless run, which default to 720x1280).
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
  static void ClearSafeArea();
};

}  // namespace engine
