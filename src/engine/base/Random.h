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

// A small generator of its owner's own (xorshift), for draws that must leave the game's sequence
// alone: which pooled object comes next, a sound's pitch. The same numbers on every platform.
class LocalRandom {
 public:
  explicit LocalRandom(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
  [[nodiscard]] uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // 0 <= x < 1.
  [[nodiscard]] float Value() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }

 private:
  uint32_t state_;
};

}  // namespace engine
