#pragma once
// HapticsSystem: the engine's haptic feedback. It keeps the player's stored on/off switch,
// plays each feedback's pattern of pulses on a rumble device when there is one, and records
// every feedback it plays (device or not), so tests and tools can read what was felt.
//
// The first pulse of a pattern starts at Play; the later ones start in the Animate step, on real
// time, so patterns run on while the game's time scale is 0. A new feedback replaces the pattern
// still running. Game code uses the Haptics facade; this class is what it talks to.

#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/HapticType.h"
#include "engine/base/Subsystem.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct HapticRecord {
  HapticType type;
  double realTime;  // seconds since start-up (Time::realtimeSinceStartup) when it was played
  bool onDevice;    // a device was there to rumble
};

class HapticsSystem final : public Subsystem {
 public:
  // Stored preference: the int 1 is on, any other value off; on when absent.
  static constexpr std::string_view kEnabledKey = "HapticsEnabled";
  // The history keeps the most recent records only.
  static constexpr std::size_t kHistorySize = 64;

  // What Initialize opens: the platform's rumble (the engine gives SDL's,
  // backend/SdlHapticDevice.h), null when there is none.
  using DeviceOpener = std::unique_ptr<HapticDevice> (*)();
  explicit HapticsSystem(DeviceOpener openDevice);
  ~HapticsSystem() override;
  HapticsSystem(const HapticsSystem&) = delete;
  HapticsSystem& operator=(const HapticsSystem&) = delete;

  // The running engine's haptics; TryCurrent is null when none runs.
  [[nodiscard]] static HapticsSystem& Current() {
    assert(current_ != nullptr && "no HapticsSystem exists");
    return *current_;
  }
  [[nodiscard]] static HapticsSystem* TryCurrent() { return current_; }

  // The platform set-up: looks for a rumble device once (the opener); later calls
  // do nothing. Without a device every feedback is still recorded.
  void Initialize();
  // Replaces the device (a test's stand-in; null for none). Counts as the set-up.
  void UseDevice(std::unique_ptr<HapticDevice> device);
  [[nodiscard]] bool hasDevice() const { return device_ != nullptr; }

  // Reads the stored switch again. The first query reads it by itself, so this is only needed
  // when the stored preferences were changed behind the system's back.
  void LoadSettings();
  [[nodiscard]] bool enabled();
  // Stores the switch and writes the stored preferences at once. Switching off stops a pattern
  // that is playing.
  void SetEnabled(bool enabled);

  // Plays and records a feedback; does nothing while switched off.
  void Play(HapticType type);

  [[nodiscard]] std::span<const HapticRecord> history() const { return history_; }
  void ClearHistory() { history_.clear(); }

  // Step 5, on real time: starts the pulses of the running pattern that are due.
  void Animate(float deltaTime, float unscaledDeltaTime) override;

 private:
  void StartDuePulses(double now);
  void StopPattern();

  static HapticsSystem* current_;

  DeviceOpener openDevice_;
  std::unique_ptr<HapticDevice> device_;
  bool initialized_ = false;
  std::optional<bool> enabled_;  // empty until first read
  std::vector<HapticRecord> history_;
  std::span<const HapticPulse> pattern_;  // the pulses still to start
  double patternStart_ = 0;
};

}  // namespace engine
