/*
 * Plays haptic patterns pulse by pulse and keeps the record of them. Play sets pattern_ and
 * patternStart_, then StartDuePulses, called from Play and again from each Animate, drops pulses
 * from the front as they start. An empty pattern_ therefore means that nothing is left to start.
 */
#include "engine/haptics/HapticsSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/storage/Prefs.h"

#include <cassert>

namespace engine {

HapticsSystem* HapticsSystem::current_ = nullptr;

HapticsSystem::HapticsSystem(DeviceOpener openDevice) : openDevice_(openDevice) {
  assert(current_ == nullptr && "only one HapticsSystem exists at a time");
  current_ = this;
  history_.reserve(kHistorySize);
}

HapticsSystem::~HapticsSystem() {
  StopPattern();
  if (current_ == this) current_ = nullptr;
}

void HapticsSystem::Initialize() {
  if (initialized_) return;
  // Set before the opener runs, so a search that finds no device is not repeated either.
  initialized_ = true;
  device_ = openDevice_ != nullptr ? openDevice_() : nullptr;
  if (device_) Log::Info("Haptics: feedback plays on {}.", device_->name());
}

void HapticsSystem::UseDevice(std::unique_ptr<HapticDevice> device) {
  // Must come before the assignment, while device_ is still the one that the pending pattern was
  // playing on.
  StopPattern();
  device_ = std::move(device);
  initialized_ = true;
}

void HapticsSystem::LoadSettings() { enabled_ = Prefs::GetInt(kEnabledKey, 1) == 1; }

bool HapticsSystem::enabled() {
  if (!enabled_) LoadSettings();
  return *enabled_;
}

void HapticsSystem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) StopPattern();
  Prefs::SetInt(kEnabledKey, enabled ? 1 : 0);
  Prefs::Save();
}

void HapticsSystem::Play(HapticType type) {
  if (!enabled()) return;
  const double now = Time::realtimeSinceStartup();
  // Dropping the oldest record first keeps the size within the reserved capacity, so the push
  // never reallocates.
  if (history_.size() == kHistorySize) history_.erase(history_.begin());
  history_.push_back(HapticRecord{type, now, device_ != nullptr});
  if (!device_) return;
  // The span refers to constant arrays with static lifetime, so it stays valid across frames
  // without a copy.
  pattern_ = HapticPatternOf(type);
  patternStart_ = now;
  StartDuePulses(now);
}

void HapticsSystem::Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
  if (!pattern_.empty()) StartDuePulses(Time::realtimeSinceStartup());
}

void HapticsSystem::StartDuePulses(double now) {
  const double elapsedMs = (now - patternStart_) * 1000.0;
  // Success has pulses at 0 and 100 ms: the first starts inside Play, a frame at 96 ms starts
  // nothing, and one at 112 ms starts the second. The small tolerance absorbs rounding in the
  // conversion from seconds.
  while (!pattern_.empty() && pattern_.front().startMilliseconds <= elapsedMs + 1e-6) {
    const HapticPulse& pulse = pattern_.front();
    if (device_ && !device_->Rumble(pulse.strength, pulse.milliseconds)) {
      Log::Info("Haptics: {} refused a pulse; it may have been unplugged.", device_->name());
    }
    // A refused pulse is dropped too, so it is not tried again.
    pattern_ = pattern_.subspan(1);
  }
}

void HapticsSystem::StopPattern() {
  if (pattern_.empty()) return;
  pattern_ = {};
  if (device_) device_->Stop();
}

}  // namespace engine
