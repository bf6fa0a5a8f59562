#pragma once
// Input, the first step of every frame. An InputSource (the window's SDL events, or a
// ScriptedInput that tests and bots fill) hands InputSystem::Poll the events since the last
// frame; Poll clears last frame's one-frame flags and folds the events, in order, into the
// InputState that the rest of the frame reads: the primary pointer (mouse or first finger),
// the touches, the keys, and the window's quit and resize requests. Positions are pixels with
// the origin at the bottom-left, y up. Everything is plain data in buffers that are cleared,
// not freed, so a frame without new events does no heap allocation once warmed up.

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

#include <memory>
#include <span>

namespace engine {

class InputSystem {
 public:
  // Replaces the source; the state starts over with nothing held. A null source gives frames
  // with no input.
  void SetSource(std::unique_ptr<InputSource> source);
  [[nodiscard]] InputSource* source() const { return source_.get(); }

  // Once per frame, before anything reads the state.
  void Poll();

  [[nodiscard]] const InputState& state() const { return state_; }
  // This frame's events in the order they happened, for those that need more than the state
  // (the UI sending a press and a release that happened in one frame to the right widgets).
  [[nodiscard]] std::span<const InputEvent> events() const { return frame_.events(); }

 private:
  std::unique_ptr<InputSource> source_;
  InputFrame frame_;
  InputState state_;
};

}  // namespace engine
