/*
 * A plain colour value that starts as opaque white, with named constants and a linear blend.
 */
#pragma once

#include <glm/vec4.hpp>

namespace engine {

// RGBA, each 0..1.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

  [[nodiscard]] glm::vec4 ToVec4() const { return {r, g, b, a}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
};

[[nodiscard]] constexpr Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
