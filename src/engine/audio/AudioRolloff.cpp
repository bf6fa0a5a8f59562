/*
 * Turns a distance into a gain, 1 up to the near distance and falling beyond it as the mode says.
 */
#include "engine/audio/AudioRolloff.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
  const float near = std::isnan(minDistance) ? 1.f : std::max(minDistance, 0.01f);
  const float far = std::isnan(maxDistance) ? near : std::max(maxDistance, near);
  if (std::isnan(distance) || distance <= near) return 1.f;
  switch (mode) {
    case AudioRolloffMode::Linear:
      if (distance >= far) return 0.f;
      // When far equals near the test above has returned, so the divisor is positive. Near 2, far
      // 10 and distance 4 give 0.75.
      return 1.f - (distance - near) / (far - near);
    case AudioRolloffMode::Logarithmic:
      return near / std::min(distance, far);
  }
  return 1.f;
}

}  // namespace engine
