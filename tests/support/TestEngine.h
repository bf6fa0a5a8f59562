#pragma once
// A headless engine for tests: a hand-driven clock, a scripted pointer, a temporary data
// folder, and the log lines it wrote. Scenes come from JSON strings or from an assets folder.
//
//   TestEngine t;
//   t.LoadSceneJson(R"({"objects": [{"name": "cannon", "components": [{"type": "Cannon"}]}]})");
//   t.Press({360, 200});
//   t.Step(10);
//   EXPECT_TRUE(t.Log().Contains("..."));

#include "engine/input/ScriptedInput.h"
#include "engine/base/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace testing_support {

class TestEngine {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // The build's assets folder by default; a test may give its own.
  explicit TestEngine(std::filesystem::path assetsFolder = NALO_TEST_ASSETS_DIR);
  ~TestEngine();

  [[nodiscard]] engine::Engine& Engine() { return *engine_; }
  [[nodiscard]] engine::World& World() { return engine_->world(); }
  [[nodiscard]] engine::ManualClock& Clock() { return *clock_; }
  [[nodiscard]] engine::ScriptedInput& Input() { return *input_; }
  [[nodiscard]] const engine::LogCapture& Log() const { return log_; }
  [[nodiscard]] const std::filesystem::path& DataFolder() const { return data_.Path(); }

  // Builds a scene from JSON and makes it the active one; fails the test (and returns null)
  // when the text does not make a scene.
  engine::Scene* LoadSceneJson(std::string_view json, std::string sceneName = "Test");

  // Runs frames of `seconds` each (real time; game time follows the time scale).
  void Step(int frames = 1, double seconds = kFrameSeconds);
  // Runs frames until `seconds` of real time have passed.
  void StepSeconds(double seconds, double frameSeconds = kFrameSeconds);

  // The primary pointer, in pixels from the bottom-left. Each call queues its event for the next
  // frame; Drag spreads a move over `frames` frames and steps them.
  void Press(glm::vec2 position);
  void Release(glm::vec2 position);
  void Drag(glm::vec2 from, glm::vec2 to, int frames);
  // Presses and releases the centre of the live button of that object name, a frame each, as a
  // finger would; fails the test when there is none.
  void TapButton(std::string_view objectName);

 private:
  TempDir data_;
  engine::LogCapture log_;
  engine::ManualClock* clock_;
  engine::ScriptedInput* input_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
