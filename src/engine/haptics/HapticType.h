#pragma once
// The kinds of haptic feedback the game asks for. Each plays a short pattern of pulses
// (HapticPattern); what matters to callers is the meaning, not the motor.

#include "engine/data/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

enum class HapticType {
  Selection,     // a light tick: a choice moved or a level started
  Success,       // two rising pulses: something completed or bought
  Warning,       // two firm pulses: a refused action
  Failure,       // three pulses: a failed level
  LightImpact,   // single taps of growing weight, for collisions and hits
  MediumImpact,
  HeavyImpact,
};

template <>
struct EnumNames<HapticType> {
  static constexpr std::array<std::pair<HapticType, std::string_view>, 7> entries{{
      {HapticType::Selection, "Selection"},
      {HapticType::Success, "Success"},
      {HapticType::Warning, "Warning"},
      {HapticType::Failure, "Failure"},
      {HapticType::LightImpact, "LightImpact"},
      {HapticType::MediumImpact, "MediumImpact"},
      {HapticType::HeavyImpact, "HeavyImpact"},
  }};
};

[[nodiscard]] std::string_view ToString(HapticType type);

}  // namespace engine
