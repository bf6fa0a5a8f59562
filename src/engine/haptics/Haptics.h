#pragma once
// Haptics: the haptics library the game calls. Static, so that any component can give
// feedback in one line:
//
//   Haptics::Play(HapticType::Success);
//
// The template sets it up at start-up with Initialize (the platform set-up), then LoadSettings
// (its own stored vibration switch). The switch is the player's: IsEnabled / SetEnabled, kept in
// the stored preferences under "HapticsEnabled". While it is off nothing plays or is recorded.
// On the desktop feedback rumbles an SDL haptic device or game controller when one is there;
// without one it is only recorded, and History() tells what would have been felt.
//
// Every call is safe without a running engine: nothing plays, IsEnabled reads false.

#include "engine/haptics/HapticType.h"
#include "engine/haptics/HapticsSystem.h"

#include <span>

namespace engine {

class Haptics {
 public:
  static void Initialize();
  static void LoadSettings();
  [[nodiscard]] static bool IsEnabled();
  static void SetEnabled(bool enabled);
  static void Play(HapticType type);

  // The most recent feedback played, oldest first (at most HapticsSystem::kHistorySize).
  [[nodiscard]] static std::span<const HapticRecord> History();
  static void ClearHistory();
};

}  // namespace engine
