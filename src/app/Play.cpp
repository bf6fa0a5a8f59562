// `nalo play`: boots the engine on the assets folder and runs frames, in a window with the
// real clock, or headless on a hand-driven clock at 60 frames a second.

#include "app/DesktopWindow.h"
#include "app/PlayOptions.h"
#include "core/SystemTypes.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/backend/SdlInput.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <thread>

namespace nalo {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

bool LimitReached(const PlayOptions& options, int64_t frames, double seconds) {
  return (options.frames && frames >= *options.frames) || (options.seconds && seconds >= *options.seconds);
}

void SleepToTargetFrameRate(std::chrono::steady_clock::time_point frameStart) {
  const int fps = engine::Application::TargetFrameRate();
  if (fps <= 0) return;
  std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
}

}  // namespace

int RunPlay(const PlayOptions& options) {
  if (options.seed) engine::Random::Seed(*options.seed);

  DesktopWindow window;
  if (!options.headless) {
    std::string error;
    if (!window.Open("Nalo", 720, 1280, error)) {
      std::cerr << "nalo play: " << error << ".\nOn a machine without a display, run: nalo play --headless\n";
      return 1;
    }
  }

  engine::EngineSettings settings;
  settings.assetsFolder = options.assets;
  settings.dataFolder = options.dataDir;
  auto* manualClock = options.headless ? new engine::ManualClock() : nullptr;
  if (manualClock != nullptr) settings.clock.reset(manualClock);
  engine::Engine engine(std::move(settings));
  RegisterSystemTypes(engine.types());

  if (options.headless) {
    engine.input().SetSource(std::make_unique<engine::ScriptedInput>());
  } else {
    engine::Screen::SetSize(window.width(), window.height());
    engine.input().SetSource(std::make_unique<engine::SdlInput>(window.width(), window.height()));
  }

  std::string error;
  if (!engine.Boot(error)) {
    std::cerr << "nalo play: " << error << "\n";
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  double seconds = 0;
  while (!engine.QuitRequested() && !LimitReached(options, frames, seconds)) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (manualClock != nullptr) manualClock->Advance(kHeadlessFrameSeconds);
    engine.RunFrame();
    ++frames;
    if (options.headless) {
      seconds = frames * kHeadlessFrameSeconds;
    } else {
      window.Present();
      SleepToTargetFrameRate(frameStart);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }

  std::cout << nlohmann::json{{"event", "end"},
                              {"frames", frames},
                              {"seconds", seconds},
                              {"scene", engine.scenes().activeScene().name()}}
                   .dump()
            << "\n";
  return 0;
}

}  // namespace nalo
