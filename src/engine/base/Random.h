#pragma once
// Random numbers for gameplay: one seedable generator for the whole run, so that a bot run
// with a seed plays the same game every time.

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // min <= n < max (max excluded, as for picking an index); min when max <= min.
  [[nodiscard]] static int Range(int min, int max);
  // min <= x <= max.
  [[nodiscard]] static float Range(float min, float max);
  [[nodiscard]] static float Value();  // 0..1 inclusive
  // A point inside the circle of radius 1, uniformly over its area.
  [[nodiscard]] static glm::vec2 InsideUnitCircle();
};

}  // namespace engine
