/*
 * Turns finger calls into queued pointer events, with down_ gating them so that presses and
 * releases alternate.
 */
#include "game/bot/Finger.h"

namespace nalo::bot {

void Finger::Press(glm::vec2 at) {
  if (down_) return;
  down_ = true;
  position_ = at;
  input_->PointerDown(at);
}

void Finger::Move(glm::vec2 to) {
  // Repeating the held position queues nothing.
  if (!down_ || to == position_) return;
  position_ = to;
  input_->PointerMove(to);
}

void Finger::Release() {
  if (!down_) return;
  down_ = false;
  input_->PointerUp(position_);
}

}  // namespace nalo::bot
