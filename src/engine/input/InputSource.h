#pragma once
// Where a frame's input comes from: the window's SDL events (backend/SdlInput.h) or events that
// tests and bots queue (ScriptedInput.h). InputSystem asks its source once per frame.

#include "engine/input/InputEvent.h"

#include <span>
#include <vector>

namespace engine {

// The events gathered for one frame. Owned by InputSystem and cleared, not freed, each frame,
// so a warmed-up frame adds events without allocating.
class InputFrame {
 public:
  void Push(const InputEvent& event) { events_.push_back(event); }
  [[nodiscard]] std::span<const InputEvent> events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<InputEvent> events_;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once per frame, first thing in the frame: append everything that happened since the
  // previous call, oldest first. Must not block.
  virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
