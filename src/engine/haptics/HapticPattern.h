#pragma once
// The pulses each haptic type plays: when each starts, how long and how strong it is.

#include "engine/haptics/HapticType.h"

#include <span>

namespace engine {

struct HapticPulse {
  int startMilliseconds;  // from the start of the pattern
  int milliseconds;       // how long the motor runs
  float strength;         // 0..1
};

// Pulses in the order they start; the first starts at 0.
[[nodiscard]] std::span<const HapticPulse> HapticPatternOf(HapticType type);

}  // namespace engine
