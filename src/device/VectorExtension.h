#pragma once
// Vector helpers of the road and path generators.

#include <glm/vec3.hpp>

#include <cmath>

namespace nalo::VectorExtension {

[[nodiscard]] inline glm::vec3 WithX(const glm::vec3& v, float x) { return {x, v.y, v.z}; }

// Each component to the nearest whole number, an exact half to the even neighbour
// (0.5 -> 0, 1.5 -> 2, -2.5 -> -2), so that points spaced by halves do not all drift one way.
[[nodiscard]] inline float RoundHalfToEven(float value) {
  const float down = std::floor(value);
  const float fraction = value - down;
  if (fraction < 0.5f) return down;
  if (fraction > 0.5f) return down + 1.f;
  return std::fmod(down, 2.f) == 0.f ? down : down + 1.f;
}

[[nodiscard]] inline glm::vec3 Round(const glm::vec3& v) {
  return {RoundHalfToEven(v.x), RoundHalfToEven(v.y), RoundHalfToEven(v.z)};
}

}  // namespace nalo::VectorExtension
