#pragma once
// The engine the editor runs on: the game's types and template, booted on an assets folder,
// its input the bot's (which passes the window's events on), and a data folder of its own
// that is removed at the end, so that play-tests never touch the player's progress.

#include "engine/input/InputSource.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
class ManualClock;
}  // namespace engine

namespace nalo::bot {
class BotInput;
}

namespace nalo::editor {

struct EditorEngineSettings {
  std::filesystem::path assets;                      // empty: the build's assets folder
  bool manualClock = false;                          // tests and benchmarks step time by hand
  std::unique_ptr<engine::InputSource> windowInput;  // null: no window
  bool boot = true;                                  // false: types only (the level check)
};

class EditorEngine {
 public:
  // Null with `error` set when the assets cannot be read.
  static std::unique_ptr<EditorEngine> Start(EditorEngineSettings settings, std::string& error);
  ~EditorEngine();
  EditorEngine(const EditorEngine&) = delete;
  EditorEngine& operator=(const EditorEngine&) = delete;

  [[nodiscard]] engine::Engine& engine() { return *engine_; }
  [[nodiscard]] bot::BotInput& input() { return *input_; }
  [[nodiscard]] engine::ManualClock* clock() { return clock_; }

 private:
  EditorEngine() = default;
  std::filesystem::path dataFolder_;
  engine::ManualClock* clock_ = nullptr;
  bot::BotInput* input_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace nalo::editor
