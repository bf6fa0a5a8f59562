#pragma once
// One thing that happened to the input since the last frame, in the order it happened. Sources
// produce them; InputState folds them into this frame's state. Plain data, so a frame's worth
// is copied into a reused buffer without touching the heap.

#include "engine/input/Key.h"

#include <glm/vec2.hpp>

namespace engine {

struct InputEvent {
  enum class Kind : std::uint8_t {
    PointerDown,  // the mouse's left button; position in pixels, origin bottom-left
    PointerMove,  // with or without the button held
    PointerUp,
    TouchDown,  // touchId names the finger from down to up; ids may be reused afterwards
    TouchMove,
    TouchUp,
    TouchCancel,   // the platform took the touch away (a call, a system gesture)
    KeyDown,       // repeats from a held key are not events
    KeyUp,
    Quit,          // the player asked to close the window
    WindowResize,  // size in pixels
  };

  Kind kind = Kind::PointerMove;
  glm::vec2 position{0.f};  // pointer and touch events
  int touchId = 0;          // touch events
  Key key = Key::Unknown;   // key events
  glm::ivec2 size{0};       // WindowResize

  static constexpr InputEvent Pointer(Kind kind, glm::vec2 position) { return {.kind = kind, .position = position}; }
  static constexpr InputEvent Touch(Kind kind, int id, glm::vec2 position) {
    return {.kind = kind, .position = position, .touchId = id};
  }
  static constexpr InputEvent KeyEvent(Kind kind, Key key) { return {.kind = kind, .key = key}; }
  static constexpr InputEvent QuitRequest() { return {.kind = Kind::Quit}; }
  static constexpr InputEvent Resize(int width, int height) {
    return {.kind = Kind::WindowResize, .size = {width, height}};
  }

  [[nodiscard]] constexpr bool isTouch() const {
    return kind == Kind::TouchDown || kind == Kind::TouchMove || kind == Kind::TouchUp || kind == Kind::TouchCancel;
  }
};

}  // namespace engine
