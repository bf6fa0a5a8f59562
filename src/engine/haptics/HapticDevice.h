#pragma once
// A motor that can rumble: an SDL haptic device or a game controller on the desktop, or a
// stand-in that a test gives the haptics system.

#include <string>

namespace engine {

class HapticDevice {
 public:
  virtual ~HapticDevice() = default;

  // What it is, for the log ("Xbox Wireless Controller").
  [[nodiscard]] virtual std::string name() const = 0;
  // Runs the motor at `strength` (0..1) for `milliseconds`, replacing what it was doing.
  // False when the device refused (it may have been unplugged).
  virtual bool Rumble(float strength, int milliseconds) = 0;
  virtual void Stop() = 0;
};

}  // namespace engine
