#pragma once
// How a 3D source grows quieter with its distance from the listener.

#include "engine/data/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

enum class AudioRolloffMode {
  Logarithmic,  // inverse distance: full gain up to minDistance, then minDistance / distance,
                // held from maxDistance on (a natural fall-off that never quite reaches silence)
  Linear,       // full gain up to minDistance, falling in a straight line to silence at maxDistance
};

template <>
struct EnumNames<AudioRolloffMode> {
  static constexpr std::array<std::pair<AudioRolloffMode, std::string_view>, 2> entries{
      {{AudioRolloffMode::Logarithmic, "Logarithmic"}, {AudioRolloffMode::Linear, "Linear"}}};
};

// The gain (0..1) at `distance` units. Distances are taken as they would be set in a data file:
// a minDistance below 0.01 counts as 0.01 and a maxDistance below minDistance as minDistance.
[[nodiscard]] float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

}  // namespace engine
