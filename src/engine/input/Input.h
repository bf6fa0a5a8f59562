#pragma once
// The running engine's input, for component code: Input::State().pointerDown(), ...

#include "engine/input/InputState.h"

#include <span>

namespace engine {

struct InputEvent;
class InputSystem;

class Input {
 public:
  [[nodiscard]] static const InputState& State();
  [[nodiscard]] static std::span<const InputEvent> Events();

  // Set by the engine that owns the input system.
  static void SetCurrent(InputSystem* system);
};

}  // namespace engine
