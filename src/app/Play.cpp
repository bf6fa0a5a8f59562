// `nalo play`: boots the engine on the assets folder and runs frames, in a window with the
// real clock, or headless on a hand-driven clock at 60 frames a second. A window draws every
// frame; a headless run draws only when asked for a screenshot (offscreen, through the same
// renderer), and then writes the last frame after the run.

#include "app/DesktopWindow.h"
#include "app/PlayOptions.h"
#include "app/StopSignal.h"
#include "assembly/TemplateRoot.h"
#include "assembly/SystemTypes.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/backend/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/base/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/BotInput.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace nalo {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

// The bot's events as JSON lines for machines; the level's ID names it in every line.
void PrintBotEvent(const bot::BotEvent& e) {
  nlohmann::json line;
  switch (e.kind) {
    case bot::BotEvent::Kind::LevelLoaded: line = {{"event", "level_loaded"}, {"level", e.level}}; break;
    case bot::BotEvent::Kind::LevelStarted: line = {{"event", "level_started"}, {"level", e.level}}; break;
    case bot::BotEvent::Kind::Tap: line = {{"event", "tap"}, {"level", e.level}, {"button", e.button}}; break;
    case bot::BotEvent::Kind::Outcome:
      line = {{"event", "outcome"},      {"level", e.level},
              {"result", e.timedOut ? "timeout" : e.won ? "win" : "lose"}, {"balls_caught", e.ballsCaught},
              {"coins_shown", e.coinsShown}, {"level_seconds", std::round(e.levelSeconds * 100) / 100}};
      break;
  }
  line["frame"] = e.frame;
  std::cout << line.dump() << "\n" << std::flush;
}

bool LimitReached(const PlayOptions& options, int64_t frames, double seconds) {
  return (options.frames && frames >= *options.frames) || (options.seconds && seconds >= *options.seconds);
}

void SleepToTargetFrameRate(std::chrono::steady_clock::time_point frameStart) {
  const int fps = engine::Application::TargetFrameRate();
  if (fps <= 0) return;
  std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
}

// --scene: any scene file of assets/scenes by its file name, also one that is not in the
// scene list (demo scenes). Names with folders in them are refused like the list's.
bool LoadStartScene(engine::Engine& engine, const std::string& name, std::string& error) {
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
    error = "--scene '" + name + "': a scene is named by its file name in assets/scenes, without folders";
    return false;
  }
  const auto file = engine::Application::AssetsPath() / "scenes" / (name + ".scene.json");
  std::unique_ptr<engine::Scene> scene =
      engine::LoadSceneFile(file, name, engine.scenes().BuildIndexOf(name), error);
  if (!scene) return false;
  engine.scenes().ActivateScene(std::move(scene));
  return true;
}

}  // namespace

int RunPlay(const PlayOptions& options) {
  if (options.seed) engine::Random::Seed(*options.seed);

  DesktopWindow window;
  std::shared_ptr<engine::Window> surface;
  if (!options.headless) {
    std::string error;
    if (!window.Open("Nalo", 720, 1280, error)) {
      std::cerr << "nalo play: " << error << ".\nOn a machine without a display, run: nalo play --headless\n";
      return 1;
    }
    surface = window.window();
  } else if (!options.screenshot.empty()) {
    std::string error;
    surface = engine::Window::Open({.vsync = false, .offscreen = true}, error);
    if (!surface) {
      std::cerr << "nalo play: --screenshot needs OpenGL 3.3 to draw offscreen, and " << error << ".\n";
      return 1;
    }
  }

  // A headless run is for tests, bots and tools: it keeps time with sound but never takes the
  // machine's audio device.
  if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

  engine::EngineSettings settings;
  settings.assetsFolder = options.assets;
  settings.dataFolder = options.dataDir;
  auto* manualClock = options.headless ? new engine::ManualClock() : nullptr;
  if (manualClock != nullptr) settings.clock.reset(manualClock);
  engine::Engine engine(std::move(settings));
  RegisterSystemTypes(engine.types());
  InstallTemplate(engine);

  engine::RenderSystem* render = nullptr;
  if (surface) render = &engine.AddSubsystem(std::make_unique<engine::RenderSystem>(surface));
  std::unique_ptr<engine::InputSource> windowInput;
  if (!options.headless) {
    const glm::ivec2 size = surface->size();
    engine::Screen::SetSize(size.x, size.y);
    windowInput = std::make_unique<engine::SdlInput>(size.x, size.y);
  }
  // With the bot, its finger is the pointer (the window keeps its keys); it is destroyed before
  // the engine, whose input source owns the finger's queue.
  std::unique_ptr<bot::AutoplayBot> autoplay;
  if (options.autoplay || !options.autoplaySteer) {
    auto input = std::make_unique<bot::BotInput>(std::move(windowInput));
    bot::AutoplaySettings botSettings{.steer = options.autoplaySteer, .levels = options.levels.value_or(0)};
    if (options.levelTimeout) botSettings.levelTimeout = *options.levelTimeout;
    autoplay = std::make_unique<bot::AutoplayBot>(input->Finger(), botSettings);
    autoplay->onEvent = PrintBotEvent;
    engine.input().SetSource(std::move(input));
  } else if (windowInput) {
    engine.input().SetSource(std::move(windowInput));
  } else {
    engine.input().SetSource(std::make_unique<engine::ScriptedInput>());
  }

  std::string error;
  if (!engine.Boot(error) || (!options.scene.empty() && !LoadStartScene(engine, options.scene, error))) {
    std::cerr << "nalo play: " << error << "\n";
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  double seconds = 0;
  while (!engine.quitRequested() && !LimitReached(options, frames, seconds) && !(autoplay && autoplay->Done())) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (manualClock != nullptr) manualClock->Advance(kHeadlessFrameSeconds);
    if (autoplay) autoplay->BeforeFrame();
    engine.RunFrame();
    if (autoplay) autoplay->AfterFrame();
    // A stop signal is the window's quit by another way: the loop ends after this frame.
    if (StopSignal() != 0) engine.RequestQuit();
    ++frames;
    if (options.headless) {
      seconds = frames * kHeadlessFrameSeconds;
    } else {
      window.HandleKeys(engine.input().state(), *render, engine::Application::PersistentDataPath());
      window.FollowSleepSetting();
      SleepToTargetFrameRate(frameStart);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }

  int status = 0;
  if (render != nullptr && !options.screenshot.empty()) {
    std::string shotError;
    if (render->SaveScreenshot(options.screenshot, shotError)) {
      std::cout << nlohmann::json{{"event", "screenshot"}, {"file", options.screenshot.string()}}.dump() << "\n";
    } else {
      std::cerr << "nalo play: the screenshot cannot be written: " << shotError << ".\n";
      status = 1;
    }
  }
  std::cout << nlohmann::json{{"event", "end"},
                              {"frames", frames},
                              {"seconds", seconds},
                              {"scene", engine.scenes().activeScene().name()}}
                   .dump()
            << "\n";
  if (status == 0 && autoplay && autoplay->TimedOut()) status = 3;
  return status;
}

}  // namespace nalo
