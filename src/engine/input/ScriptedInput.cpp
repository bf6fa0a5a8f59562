/*
 * Moves the whole queue into one frame, leaving nothing to deliver twice.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

void ScriptedInput::Poll(InputFrame& frame) {
  for (const InputEvent& event : queued_) frame.Push(event);
  queued_.clear();
}

}  // namespace engine
