/*
 * Drains SDL's queue and appends at most one engine event for each SDL event. Translate picks the
 * case, ToKey maps key codes, and FromTopLeft flips positions using size_, which a resize event
 * updates on the way. The finger table carries over between polls: a touch down claims a slot, its
 * moves look that slot up, and its lift gives it back. The slot's index is the touch id that the
 * rest of the engine sees.
 */
#include "engine/input/backend/SdlInput.h"

#include <SDL.h>

namespace engine {
namespace {

Key ToKey(SDL_Keycode sym) {
  // The three ranges rely on letters, digits and F1 to F12 being consecutive both in SDL's codes
  // and in Key, so reordering those enumerators would report wrong keys. SDLK_c is 2 past SDLK_a
  // and gives Key::A + 2, which is Key::C.
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

}  // namespace

SdlInput::SdlInput(int windowWidth, int windowHeight) : size_(windowWidth, windowHeight) {}

void SdlInput::SetWindowSize(int width, int height) { size_ = {width, height}; }

void SdlInput::Poll(InputFrame& frame) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Translate(event, frame);
}

glm::vec2 SdlInput::FromTopLeft(float x, float y) const {
  // Pixel rows run from 0 to height - 1: at height 600, y 0 becomes 599 and y 599 becomes 0.
  return {x, static_cast<float>(size_.y - 1) - y};
}

int SdlInput::FindFinger(std::int64_t device, std::int64_t finger) const {
  for (int i = 0; i < MaxFingers; ++i) {
    const Finger& f = fingers_[static_cast<std::size_t>(i)];
    if (f.down && f.device == device && f.finger == finger) return i;
  }
  return -1;
}

int SdlInput::ClaimFinger(std::int64_t device, std::int64_t finger) {
  for (int i = 0; i < MaxFingers; ++i) {
    Finger& f = fingers_[static_cast<std::size_t>(i)];
    if (!f.down) {
      f = {.device = device, .finger = finger, .down = true};
      return i;
    }
  }
  return -1;
}

void SdlInput::Translate(const SDL_Event& event, InputFrame& frame) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
      Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
      frame.Push(InputEvent::Pointer(kind, FromTopLeft(static_cast<float>(b.x), static_cast<float>(b.y))));
      return;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return;
      frame.Push(InputEvent::Pointer(Kind::PointerMove, FromTopLeft(static_cast<float>(m.x), static_cast<float>(m.y))));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& t = event.tfinger;
      if (t.touchId == SDL_MOUSE_TOUCHID) return;
      // Only a touch down may take a slot; moves and lifts of a finger that found the table full
      // get -1 and are dropped.
      int id = event.type == SDL_FINGERDOWN ? ClaimFinger(t.touchId, t.fingerId) : FindFinger(t.touchId, t.fingerId);
      if (id < 0) return;
      glm::vec2 position = FromTopLeft(t.x * static_cast<float>(size_.x - 1), t.y * static_cast<float>(size_.y - 1));
      Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                  : event.type == SDL_FINGERUP ? Kind::TouchUp
                                               : Kind::TouchMove;
      // The slot is free at once, so a later finger in the same poll can get the same id; its
      // TouchDown still comes after this TouchUp in the frame.
      if (kind == Kind::TouchUp) fingers_[static_cast<std::size_t>(id)].down = false;
      frame.Push(InputEvent::Touch(kind, id, position));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would otherwise report a held key as pressed again.
      if (event.key.repeat != 0) return;
      Key key = ToKey(event.key.keysym.sym);
      if (key == Key::Unknown) return;
      frame.Push(InputEvent::KeyEvent(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key));
      return;
    }
    case SDL_QUIT:
      frame.Push(InputEvent::QuitRequest());
      return;
    case SDL_WINDOWEVENT:
      // SIZE_CHANGED comes for every change, RESIZED only for the player's; one is enough.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Done before the next event is translated, so that positions after the resize are flipped
        // with the new height.
        SetWindowSize(event.window.data1, event.window.data2);
        frame.Push(InputEvent::Resize(event.window.data1, event.window.data2));
      }
      return;
    default:
      return;
  }
}

}  // namespace engine
