/*
 * Merges window input with the scripted finger's, dropping the window's pointer events so that a
 * real mouse or touch can't disturb the finger.
 */
#include "game/bot/BotInput.h"

namespace nalo::bot {

namespace {

bool IsPointer(const engine::InputEvent& event) {
  using Kind = engine::InputEvent::Kind;
  return event.isTouch() || event.kind == Kind::PointerDown || event.kind == Kind::PointerMove ||
         event.kind == Kind::PointerUp;
}

}  // namespace

void BotInput::Poll(engine::InputFrame& frame) {
  // Without a window, the finger is the only source.
  if (window_) {
    windowFrame_.Clear();
    window_->Poll(windowFrame_);
    for (const engine::InputEvent& event : windowFrame_.events()) {
      if (!IsPointer(event)) frame.Push(event);
    }
  }
  finger_.Poll(frame);
}

}  // namespace nalo::bot
