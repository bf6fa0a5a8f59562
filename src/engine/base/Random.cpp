/*
 * Draws gameplay numbers from one shared Mersenne Twister, started from random_device and
 * restarted by Seed. The draws share one sequence, so an added or moved call changes what later
 * ones get.
 */
#include "engine/base/Random.h"

#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
  // Returns without using up a draw.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // uniform_real_distribution excludes max; nextafter lets max itself come out.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.f))(Generator());
}

float Random::Value() { return Range(0.f, 1.f); }

glm::vec2 Random::InsideUnitCircle() {
  // The square root evens out the area: the circle of radius 0.5 holds a quarter of it, and a draw
  // of 0.25 gives radius 0.5.
  const float radius = std::sqrt(std::uniform_real_distribution<float>(0.f, 1.f)(Generator()));
  const float angle = std::uniform_real_distribution<float>(0.f, 2.f * std::numbers::pi_v<float>)(Generator());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
