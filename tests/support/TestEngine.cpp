/*
 * Runs the engine one frame at a time under a test's control, with time and pointer input coming
 * only from calls made here. The engine owns the clock and the input source, while this class
 * keeps plain pointers to drive them. Input is queued first and takes effect when a frame is
 * stepped.
 */
#include "support/TestEngine.h"

#include "assembly/SystemTypes.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace testing_support {

TestEngine::TestEngine(std::filesystem::path assetsFolder) : clock_(new engine::ManualClock()) {
  engine::EngineSettings settings;
  settings.assetsFolder = std::move(assetsFolder);
  settings.dataFolder = data_.Path();
  // Hands the clock over to the settings and then the engine, so clock_ is valid only as long as
  // the engine lives.
  settings.clock.reset(clock_);
  engine_ = std::make_unique<engine::Engine>(std::move(settings));
  nalo::RegisterSystemTypes(engine_->types());
  auto input = std::make_unique<engine::ScriptedInput>();
  input_ = input.get();
  engine_->input().SetSource(std::move(input));
}

TestEngine::~TestEngine() = default;

engine::Scene* TestEngine::LoadSceneJson(std::string_view json, std::string sceneName) {
  std::string error;
  std::unique_ptr<engine::Scene> scene = engine::LoadSceneJson(json, "test scene", sceneName, -1, error);
  if (!scene) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  // Taken before the move below empties the unique_ptr.
  engine::Scene* loaded = scene.get();
  engine_->scenes().ActivateScene(std::move(scene));
  return loaded;
}

void TestEngine::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) {
    // Time moves first, so the frame sees the new time.
    clock_->Advance(seconds);
    engine_->RunFrame();
  }
}

void TestEngine::StepSeconds(double seconds, double frameSeconds) {
  // Rounds to the nearest whole frame: 0.04 s at 1/60 s is 2.4 frames, so 2 are run.
  const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
  Step(frames, frameSeconds);
}

void TestEngine::Press(glm::vec2 position) { input_->PointerDown(position); }

void TestEngine::Release(glm::vec2 position) { input_->PointerUp(position); }

void TestEngine::TapButton(std::string_view objectName) {
  std::vector<engine::Button*> buttons;
  World().FindAll(buttons);
  for (engine::Button* button : buttons) {
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (button->gameObject().name() != objectName || rect == nullptr) continue;
    const glm::vec2 centre = rect->screenRect().center();
    Press(centre);
    // A frame between press and release lets the button see them as separate events.
    Step();
    Release(centre);
    Step();
    return;
  }
  ADD_FAILURE() << "no button named " << objectName;
}

void TestEngine::Drag(glm::vec2 from, glm::vec2 to, int frames) {
  for (int i = 1; i <= frames; ++i) {
    // Runs from 1/frames to 1, so four frames visit 0.25, 0.5, 0.75 and 1: the end is reached
    // exactly and the start is never sent. Pressing and releasing are left to the caller.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    input_->PointerMove(from + (to - from) * t);
    Step();
  }
}

}  // namespace testing_support
