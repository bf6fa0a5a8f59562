#include "engine/input/InputState.h"

#include <algorithm>
#include <cassert>

namespace engine {

const engine::Touch& InputState::Touch(int index) const {
  static const engine::Touch none{};
  assert(index >= 0 && index < touchCount() && "touch index out of range");
  if (index < 0 || index >= touchCount()) return none;
  return touches_[static_cast<std::size_t>(index)];
}

void InputState::BeginFrame() {
  pointerDown_ = false;
  pointerUp_ = false;
  keyDown_.fill(false);
  keyUp_.fill(false);
  quitRequested_ = false;
  resized_.reset();

  std::erase_if(touches_, [](const engine::Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (engine::Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.f);
  }

  // Swapping keeps both buffers' capacity, so this costs no allocation once warmed up.
  waitingScratch_.swap(waiting_);
  waiting_.clear();
  for (const InputEvent& event : waitingScratch_) ApplyTouchToList(event);
  waitingScratch_.clear();
}

void InputState::Reset() {
  BeginFrame();
  pointerHeld_ = false;
  pointerOwner_ = PointerOwner::None;
  primaryTouchId_ = -1;
  touches_.clear();
  waiting_.clear();
  keyHeld_.fill(false);
}

void InputState::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      ApplyPointer(event);
      break;
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
      ApplyTouchToPointer(event);
      ApplyTouchToList(event);
      break;
    case Kind::KeyDown:
    case Kind::KeyUp: {
      auto index = static_cast<std::size_t>(event.key);
      if (event.key == Key::Unknown || index >= KeyCount) break;
      bool down = event.kind == Kind::KeyDown;
      if (keyHeld_[index] == down) break;  // a repeat, or a release we never saw pressed
      (down ? keyDown_ : keyUp_)[index] = true;
      keyHeld_[index] = down;
      break;
    }
    case Kind::Quit:
      quitRequested_ = true;
      break;
    case Kind::WindowResize:
      resized_ = event.size;
      break;
  }
}

void InputState::ApplyPointer(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  // While a finger drives the pointer, the mouse (often the platform's copy of that finger)
  // is ignored.
  if (pointerOwner_ == PointerOwner::Touch) return;
  pointerPosition_ = event.position;
  if (event.kind == Kind::PointerDown && pointerOwner_ == PointerOwner::None) {
    pointerOwner_ = PointerOwner::Mouse;
    pointerDown_ = true;
    pointerHeld_ = true;
  } else if (event.kind == Kind::PointerUp && pointerOwner_ == PointerOwner::Mouse) {
    pointerOwner_ = PointerOwner::None;
    pointerUp_ = true;
    pointerHeld_ = false;
  }
}

void InputState::ApplyTouchToPointer(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  if (event.kind == Kind::TouchDown) {
    if (pointerOwner_ != PointerOwner::None) return;
    pointerOwner_ = PointerOwner::Touch;
    primaryTouchId_ = event.touchId;
    pointerPosition_ = event.position;
    pointerDown_ = true;
    pointerHeld_ = true;
    return;
  }
  if (pointerOwner_ != PointerOwner::Touch || event.touchId != primaryTouchId_) return;
  pointerPosition_ = event.position;
  if (event.kind == Kind::TouchUp || event.kind == Kind::TouchCancel) {
    pointerOwner_ = PointerOwner::None;
    primaryTouchId_ = -1;
    pointerUp_ = true;
    pointerHeld_ = false;
  }
}

engine::Touch* InputState::FindTouch(int id) {
  auto found = std::find_if(touches_.begin(), touches_.end(), [id](const engine::Touch& t) { return t.id == id; });
  return found == touches_.end() ? nullptr : &*found;
}

void InputState::ApplyTouchToList(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  // Once one event of a finger waits for the next frame, its later ones wait behind it.
  bool fingerWaits = std::any_of(waiting_.begin(), waiting_.end(),
                                 [&](const InputEvent& e) { return e.touchId == event.touchId; });
  if (fingerWaits) {
    waiting_.push_back(event);
    return;
  }
  engine::Touch* touch = FindTouch(event.touchId);
  bool gone = touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);

  if (event.kind == Kind::TouchDown && !touch) {
    touches_.push_back({.id = event.touchId, .phase = TouchPhase::Began, .position = event.position});
    return;
  }
  if (!touch) return;  // a move or lift of a finger we never saw go down
  if (gone) {
    // The id was lifted this frame and a new finger took it: that finger begins next frame.
    if (event.kind == Kind::TouchDown) waiting_.push_back(event);
    return;
  }
  bool lifts = event.kind == Kind::TouchUp || event.kind == Kind::TouchCancel;
  if (touch->phase == TouchPhase::Began) {
    if (lifts) {
      waiting_.push_back(event);
    } else {
      touch->position = event.position;  // still Began: its movement starts counting next frame
    }
    return;
  }
  // A second TouchDown for a finger that is down carries only a position: treat it as a move.
  touch->deltaPosition += event.position - touch->position;
  touch->position = event.position;
  if (lifts) {
    touch->phase = event.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
  } else if (touch->deltaPosition != glm::vec2(0.f)) {
    touch->phase = TouchPhase::Moved;
  }
}

}  // namespace engine
