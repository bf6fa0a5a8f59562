#pragma once
// The desktop's rumble: the first SDL haptic device that can rumble, else the first game
// controller with rumble motors.

#include "engine/haptics/HapticDevice.h"

#include <memory>

namespace engine {

// Null when SDL finds neither (the usual case on a desktop without a game controller).
[[nodiscard]] std::unique_ptr<HapticDevice> OpenSdlHapticDevice();

}  // namespace engine
