#include "engine/haptics/HapticPattern.h"

#include <array>

namespace engine {
namespace {

// Short and light on purpose: a rumble motor is far coarser than a phone's actuator, and these
// sit under taps and menu sounds. Gaps of 60 ms and more keep two pulses felt as two.
constexpr std::array<HapticPulse, 1> kSelection{{{0, 15, 0.25f}}};
constexpr std::array<HapticPulse, 2> kSuccess{{{0, 30, 0.5f}, {100, 40, 1.f}}};
constexpr std::array<HapticPulse, 2> kWarning{{{0, 40, 0.8f}, {130, 40, 0.6f}}};
constexpr std::array<HapticPulse, 3> kFailure{{{0, 40, 0.8f}, {100, 40, 0.8f}, {200, 60, 1.f}}};
constexpr std::array<HapticPulse, 1> kLightImpact{{{0, 20, 0.35f}}};
constexpr std::array<HapticPulse, 1> kMediumImpact{{{0, 30, 0.6f}}};
constexpr std::array<HapticPulse, 1> kHeavyImpact{{{0, 45, 1.f}}};

}  // namespace

std::span<const HapticPulse> HapticPatternOf(HapticType type) {
  switch (type) {
    case HapticType::Selection: return kSelection;
    case HapticType::Success: return kSuccess;
    case HapticType::Warning: return kWarning;
    case HapticType::Failure: return kFailure;
    case HapticType::LightImpact: return kLightImpact;
    case HapticType::MediumImpact: return kMediumImpact;
    case HapticType::HeavyImpact: return kHeavyImpact;
  }
  return kSelection;
}

std::string_view ToString(HapticType type) {
  for (const auto& [value, name] : EnumNames<HapticType>::entries) {
    if (value == type) return name;
  }
  return "Unknown";
}

}  // namespace engine
