#pragma once
// The value ranges designers fill in: IntRange here, FloatRange and ColorRange beside the
// widgets that use them first (ui/ValueRanges.h).
//
//   {"coinCount": {"min": 3, "max": 6}}   // 3, 4 or 5

#include "engine/data/Describe.h"
#include "ui/ValueRanges.h"

namespace nalo {

struct IntRange {
  int min = 0;
  int max = 0;

  // A random whole number from min (included) to max (excluded), from the engine's shared
  // generator; min when max is not above it.
  [[nodiscard]] int Value() const;

  static void Describe(engine::FieldTable& f) { f.Add("min", &IntRange::min).Add("max", &IntRange::max); }
};

}  // namespace nalo
