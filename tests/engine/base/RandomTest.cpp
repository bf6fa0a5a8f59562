/*
 * Seeds the shared generator, then checks the bounds of its draws and that seeding again restarts
 * the sequence.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

TEST(Random, IntRangesExcludeTheirMaximumAndFloatRangesIncludeIt) {
  engine::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(2, 5));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  // With no room between the bounds the first one comes back, even when the range is reversed.
  EXPECT_EQ(engine::Random::Range(3, 3), 3);
  EXPECT_EQ(engine::Random::Range(4, 1), 4);
  for (int i = 0; i < 2000; ++i) {
    const float f = engine::Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
    ASSERT_LE(glm::length(engine::Random::InsideUnitCircle()), 1.f);
  }
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
  engine::Random::Seed(42);
  const int a = engine::Random::Range(0, 1000000);
  const float b = engine::Random::Value();
  engine::Random::Seed(42);
  // The draws have to be repeated in the same order, the integer before the float.
  EXPECT_EQ(engine::Random::Range(0, 1000000), a);
  EXPECT_EQ(engine::Random::Value(), b);
}
