#pragma once
// This frame's input, read by everything that runs after the frame's first step. It changes
// only in InputSystem::Poll; in between it is a still picture of the frame.

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase : std::uint8_t {
  Began,       // the finger went down this frame
  Moved,       // it moved this frame
  Stationary,  // it is down and did not move this frame
  Ended,       // it was lifted this frame; the touch is gone next frame
  Canceled,    // the platform took it away this frame; gone next frame
};

struct Touch {
  int id = -1;  // stable from Began to Ended/Canceled; may be reused by a later finger
  TouchPhase phase = TouchPhase::Canceled;
  glm::vec2 position{0.f};       // pixels, origin bottom-left
  glm::vec2 deltaPosition{0.f};  // movement this frame, pixels
};

class InputState {
 public:
  // The primary pointer: the mouse's left button, or the first finger while touches exist (it
  // stays with that finger until it lifts). A press and release within one frame reports both
  // pointerDown and pointerUp in that frame. pointerHeld is whether it is pressed once this
  // frame's events are applied: true in the frame it went down, false in the frame it went up.
  [[nodiscard]] bool pointerDown() const { return pointerDown_; }
  [[nodiscard]] bool pointerHeld() const { return pointerHeld_; }
  [[nodiscard]] bool pointerUp() const { return pointerUp_; }
  [[nodiscard]] glm::vec2 pointerPosition() const { return pointerPosition_; }  // pixels, origin bottom-left

  // The fingers down this frame, plus those that ended or were canceled this frame, oldest
  // first. Each touch has one phase per frame: a finger that goes down and up within one frame
  // is reported Began in this frame and Ended in the next (the primary pointer still reports
  // its down and up in the first frame).
  [[nodiscard]] int touchCount() const { return static_cast<int>(touches_.size()); }
  // index in [0, touchCount()); anything else is a programming error and gives a Canceled touch with id -1
  [[nodiscard]] const engine::Touch& Touch(int index) const;

  // Key presses; a press and release within one frame reports both KeyDown and KeyUp.
  [[nodiscard]] bool KeyDown(Key key) const { return Bit(keyDown_, key); }
  [[nodiscard]] bool KeyHeld(Key key) const { return Bit(keyHeld_, key); }
  [[nodiscard]] bool KeyUp(Key key) const { return Bit(keyUp_, key); }

  // The window: the player asked to close it this frame; it was resized this frame (the last size).
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  [[nodiscard]] std::optional<glm::ivec2> windowResized() const { return resized_; }

 private:
  friend class InputSystem;
  using KeyBits = std::array<bool, KeyCount>;

  // Clears what lasts one frame, drops touches that ended last frame and applies the touch
  // changes that had to wait for this frame.
  void BeginFrame();
  void Apply(const InputEvent& event);
  void Reset();

  void ApplyPointer(const InputEvent& event);
  void ApplyTouchToPointer(const InputEvent& event);
  void ApplyTouchToList(const InputEvent& event);
  [[nodiscard]] engine::Touch* FindTouch(int id);
  [[nodiscard]] static bool Bit(const KeyBits& bits, Key key) { return bits[static_cast<std::size_t>(key)]; }

  enum class PointerOwner : std::uint8_t { None, Mouse, Touch };

  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  bool pointerUp_ = false;
  glm::vec2 pointerPosition_{0.f};
  PointerOwner pointerOwner_ = PointerOwner::None;
  int primaryTouchId_ = -1;

  std::vector<engine::Touch> touches_;
  // Touch events that would give a touch a second phase this frame, applied next frame in order.
  std::vector<InputEvent> waiting_;
  std::vector<InputEvent> waitingScratch_;

  KeyBits keyDown_{};
  KeyBits keyHeld_{};
  KeyBits keyUp_{};

  bool quitRequested_ = false;
  std::optional<glm::ivec2> resized_;
};

}  // namespace engine
