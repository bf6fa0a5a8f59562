#pragma once
// BotInput: the input source of a run that the autoplay bot plays. The bot's finger is the only
// pointer; the window (when there is one) still brings its keys, its close request and its
// resizes, while its mouse and touches are dropped so that a hand on the mouse cannot fight the
// bot over the cannon.

#include "engine/input/InputSource.h"
#include "engine/input/ScriptedInput.h"

#include <memory>

namespace nalo::bot {

class BotInput final : public engine::InputSource {
 public:
  // `window` may be null (a headless run).
  explicit BotInput(std::unique_ptr<engine::InputSource> window = nullptr) : window_(std::move(window)) {}

  [[nodiscard]] engine::ScriptedInput& Finger() { return finger_; }

  void Poll(engine::InputFrame& frame) override;

 private:
  std::unique_ptr<engine::InputSource> window_;
  engine::InputFrame windowFrame_;  // reused: a frame without events allocates nothing
  engine::ScriptedInput finger_;
};

}  // namespace nalo::bot
