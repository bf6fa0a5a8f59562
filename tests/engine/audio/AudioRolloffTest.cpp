#include "engine/audio/AudioRolloff.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AudioRolloffMode;
using engine::RolloffGain;

TEST(AudioRolloff, GainFallsWithDistanceByTheChosenMode) {
  struct Case {
    AudioRolloffMode mode;
    float min, max, distance, gain;
  };
  const Case cases[] = {
      {AudioRolloffMode::Linear, 1, 11, 0, 1},       // inside the near distance
      {AudioRolloffMode::Linear, 1, 11, 1, 1},
      {AudioRolloffMode::Linear, 1, 11, 6, 0.5f},    // half way between near and far
      {AudioRolloffMode::Linear, 1, 11, 11, 0},
      {AudioRolloffMode::Linear, 1, 11, 50, 0},      // silent beyond the far distance
      {AudioRolloffMode::Logarithmic, 2, 100, 4, 0.5f},
      {AudioRolloffMode::Logarithmic, 2, 100, 8, 0.25f},
      {AudioRolloffMode::Logarithmic, 2, 10, 40, 0.2f},  // held from the far distance on
      {AudioRolloffMode::Linear, 5, 1, 6, 0},        // far below near: a cliff at the near distance
      {AudioRolloffMode::Logarithmic, 0, 10, 0.02f, 0.5f},  // a near distance of 0 counts as 0.01
      {AudioRolloffMode::Linear, 1, 11, NAN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", " << c.min << ".." << c.max
                                    << " at " << c.distance);
    EXPECT_NEAR(RolloffGain(c.mode, c.min, c.max, c.distance), c.gain, 1e-5f);
  }
}

}  // namespace
