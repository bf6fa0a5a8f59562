// Built twice: in engine_tests, and in engine_headless_tests, which links the engine's start-up
// without the window, the GL renderer or SDL input (area.cmake). That binary linking at all is
// the check that the engine runs headless without those backends.

#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

TEST(HeadlessEngine, RunsFramesWithoutAWindowAndOpensNoAudioItDoesNotNeed) {
  const auto folder = std::filesystem::temp_directory_path() / "nalo-headless-engine-test";
  std::filesystem::remove_all(folder);
  auto clock = std::make_unique<engine::ManualClock>();
  engine::ManualClock& time = *clock;
  {
    engine::Engine engine({.dataFolder = folder, .clock = std::move(clock)});
    for (int i = 0; i < 3; ++i) {
      time.Advance(1.0 / 60);
      engine.RunFrame();
    }
    EXPECT_EQ(engine.frameCount(), 3);
    EXPECT_EQ(engine::AudioSystem::Current().output(), engine::AudioOutput::Closed);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
