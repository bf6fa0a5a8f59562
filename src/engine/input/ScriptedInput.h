#pragma once
// Input that tests and bots write: queued events are all delivered at the next poll, in the
// order queued, as if they happened within that one frame. Spreading a drag over several frames
// is the caller's business (queue, step a frame, queue more).

#include "engine/input/InputSource.h"

#include <cstddef>
#include <vector>

namespace engine {

class ScriptedInput final : public InputSource {
 public:
  void Queue(const InputEvent& event) { queued_.push_back(event); }

  // Positions in pixels, origin bottom-left.
  void PointerDown(glm::vec2 position) { Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, position)); }
  void PointerMove(glm::vec2 position) { Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, position)); }
  void PointerUp(glm::vec2 position) { Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, position)); }

  void TouchDown(int id, glm::vec2 position) { Queue(InputEvent::Touch(InputEvent::Kind::TouchDown, id, position)); }
  void TouchMove(int id, glm::vec2 position) { Queue(InputEvent::Touch(InputEvent::Kind::TouchMove, id, position)); }
  void TouchUp(int id, glm::vec2 position) { Queue(InputEvent::Touch(InputEvent::Kind::TouchUp, id, position)); }
  void TouchCancel(int id, glm::vec2 position) {
    Queue(InputEvent::Touch(InputEvent::Kind::TouchCancel, id, position));
  }

  void KeyDown(Key key) { Queue(InputEvent::KeyEvent(InputEvent::Kind::KeyDown, key)); }
  void KeyUp(Key key) { Queue(InputEvent::KeyEvent(InputEvent::Kind::KeyUp, key)); }

  void RequestQuit() { Queue(InputEvent::QuitRequest()); }
  void ResizeWindow(int width, int height) { Queue(InputEvent::Resize(width, height)); }

  [[nodiscard]] std::size_t pendingCount() const { return queued_.size(); }

  void Poll(InputFrame& frame) override;

 private:
  std::vector<InputEvent> queued_;
};

}  // namespace engine
