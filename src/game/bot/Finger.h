#pragma once
// Finger: the autoplay bot's one finger on the screen. It queues pointer events on a scripted
// input source the way a finger makes them: down somewhere, moves while held, up. Each call
// queues for the next frame; a finger goes down and up in different frames, as a real one does.

#include "engine/input/ScriptedInput.h"

#include <glm/vec2.hpp>

namespace nalo::bot {

class Finger {
 public:
  explicit Finger(engine::ScriptedInput& input) : input_(&input) {}

  // Positions in screen pixels, origin bottom-left. Press while down and Move or Release while
  // up are ignored: a finger cannot touch twice.
  void Press(glm::vec2 at);
  void Move(glm::vec2 to);
  void Release();

  [[nodiscard]] bool down() const { return down_; }
  [[nodiscard]] glm::vec2 position() const { return position_; }

 private:
  engine::ScriptedInput* input_;
  glm::vec2 position_{0.f};
  bool down_ = false;
};

}  // namespace nalo::bot
