/*
 * Readies the state first, then lets the source refill the emptied frame and folds its events in
 * arrival order.
 */
#include "engine/input/InputSystem.h"

namespace engine {

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
  source_ = std::move(source);
  frame_.Clear();
  state_.Reset();
}

void InputSystem::Poll() {
  state_.BeginFrame();
  frame_.Clear();
  if (source_) source_->Poll(frame_);
  for (const InputEvent& event : frame_.events()) state_.Apply(event);
}

}  // namespace engine
