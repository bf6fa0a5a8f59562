#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

InputSystem*& Current() {
  static InputSystem* current = nullptr;
  return current;
}

// Frames with no input system read as frames with no input.
const InputSystem& Fallback() {
  static const InputSystem none{};
  return none;
}

const InputSystem& System() { return Current() != nullptr ? *Current() : Fallback(); }

}  // namespace

const InputState& Input::State() { return System().state(); }
std::span<const InputEvent> Input::Events() { return System().events(); }
void Input::SetCurrent(InputSystem* system) { Current() = system; }

}  // namespace engine
