// `nalo play`: boots the engine on the assets folder and runs frames, in a window with the
// real clock, or headless on a hand-driven clock at 60 frames a second. A window draws every
// frame; a headless run draws only when asked for a screenshot (offscreen, through the same
// renderer), and then writes the last frame after the run.

#include "app/BrowserLoop.h"
#include "app/DesktopWindow.h"
#include "app/PlayOptions.h"
#include "app/SafeAreaInsets.h"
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
#include "runner/RunnerStrategy.h"
#include "track/TrackStrategy.h"
#ifdef NALO_EDITOR
#include "editor/SceneWatcher.h"
#endif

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

#ifndef __EMSCRIPTEN__
void SleepToTargetFrameRate(std::chrono::steady_clock::time_point frameStart) {
  const int fps = engine::Application::TargetFrameRate();
  if (fps <= 0) return;
  std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
}
#endif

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

// One run of `nalo play`: what its frames need, kept together so that the same frames run
// from a loop on the desktop and from the browser's animation callback on the web.
class PlayRun {
 public:
  explicit PlayRun(const PlayOptions& options) : options_(options) {}

  // Opens the window and boots the engine: 0, or the exit status of a run that cannot start.
  int Start();
  // One frame; false once the run is over.
  bool Frame();
  // After the last frame: the screenshot and the end line; the exit status.
  int Finish();

 private:
  PlayOptions options_;
  DesktopWindow window_;
  std::shared_ptr<engine::Window> surface_;
  engine::ManualClock* manualClock_ = nullptr;  // owned by the engine
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
  // With the bot, its finger is the pointer (the window keeps its keys); it is destroyed before
  // the engine, whose input source owns the finger's queue.
  std::unique_ptr<bot::AutoplayBot> autoplay_;
#ifdef NALO_EDITOR
  std::unique_ptr<editor::SceneWatcher> watcher_;  // --watch
#endif
  std::chrono::steady_clock::time_point start_;
  int64_t frames_ = 0;
  double seconds_ = 0;

  [[nodiscard]] bool Over() const {
    return engine_->quitRequested() || LimitReached(options_, frames_, seconds_) || (autoplay_ && autoplay_->Done());
  }
};

int PlayRun::Start() {
  const PlayOptions& options = options_;
  if (options.seed) engine::Random::Seed(*options.seed);

  if (!options.headless) {
    std::string error;
    if (!window_.Open("Nalo", 720, 1280, error)) {
      std::cerr << "nalo play: " << error << ".\nOn a machine without a display, run: nalo play --headless\n";
      return 1;
    }
    surface_ = window_.window();
  } else if (!options.screenshot.empty()) {
    std::string error;
    surface_ = engine::Window::Open({.vsync = false, .offscreen = true}, error);
    if (!surface_) {
      std::cerr << "nalo play: --screenshot needs OpenGL 3.3 to draw offscreen, and " << error << ".\n";
      return 1;
    }
  }

  // A headless run is for tests, bots and tools: it keeps time with sound but never takes the
  // machine's audio device. (In the browser the silent driver needs a thread, which the page has
  // not; its own audio waits for a gesture and plays nothing before one.)
#ifndef __EMSCRIPTEN__
  if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
#endif

  engine::EngineSettings settings;
  settings.assetsFolder = options.assets;
  settings.dataFolder = options.dataDir;
  manualClock_ = options.headless ? new engine::ManualClock() : nullptr;
  if (manualClock_ != nullptr) settings.clock.reset(manualClock_);
  engine_ = std::make_unique<engine::Engine>(std::move(settings));
  engine::Engine& engine = *engine_;
  RegisterSystemTypes(engine.types());
  InstallTemplate(engine);

  if (surface_) render_ = &engine.AddSubsystem(std::make_unique<engine::RenderSystem>(surface_));
  std::unique_ptr<engine::InputSource> windowInput;
  if (!options.headless) {
    const glm::ivec2 size = surface_->size();
    engine::Screen::SetSize(size.x, size.y);
    windowInput = std::make_unique<engine::SdlInput>(size.x, size.y);
  }
  if (options.autoplay || !options.autoplaySteer) {
    auto input = std::make_unique<bot::BotInput>(std::move(windowInput));
    bot::AutoplaySettings botSettings{.steer = options.autoplaySteer, .levels = options.levels.value_or(0)};
    if (options.levelTimeout) botSettings.levelTimeout = *options.levelTimeout;
    botSettings.player = bot::PlayerLimits::Named(options.botPlayer).value_or(bot::PlayerLimits::Perfect());
    botSettings.seed = options.seed.value_or(0);
    autoplay_ = std::make_unique<bot::AutoplayBot>(input->Finger(), botSettings);
    autoplay_->AddStrategy(std::make_unique<bot::TrackStrategy>());  // before the runner's: a track's rider has a runner too
    autoplay_->AddStrategy(std::make_unique<bot::RunnerStrategy>());
    autoplay_->onEvent = PrintBotEvent;
    engine.input().SetSource(std::move(input));
  } else if (windowInput) {
    engine.input().SetSource(std::move(windowInput));
  } else {
    engine.input().SetSource(std::make_unique<engine::ScriptedInput>());
  }

  std::string error;
  if (!options.safeArea.empty() && !ApplySafeAreaInsets(options.safeArea, error)) {
    std::cerr << "nalo play: --safe-area " << error << ".\n";
    return 2;
  }
  if (!engine.Boot(error) || (!options.scene.empty() && !LoadStartScene(engine, options.scene, error))) {
    std::cerr << "nalo play: " << error << "\n";
    return 2;
  }
#ifdef NALO_EDITOR
  if (options.watch) watcher_ = std::make_unique<editor::SceneWatcher>(engine);
#endif
  start_ = std::chrono::steady_clock::now();
  return 0;
}

bool PlayRun::Frame() {
  if (Over()) return false;
  [[maybe_unused]] const auto frameStart = std::chrono::steady_clock::now();
  if (manualClock_ != nullptr) manualClock_->Advance(kHeadlessFrameSeconds);
  if (autoplay_) autoplay_->BeforeFrame();
  engine_->RunFrame();
  if (autoplay_) autoplay_->AfterFrame();
#ifdef NALO_EDITOR
  if (watcher_) watcher_->Poll();
#endif
  // A stop signal is the window's quit by another way: the loop ends after this frame.
  if (StopSignal() != 0) engine_->RequestQuit();
  ++frames_;
  if (options_.headless) {
    seconds_ = frames_ * kHeadlessFrameSeconds;
  } else {
    window_.HandleKeys(engine_->input().state(), *render_, engine::Application::PersistentDataPath());
    window_.FollowSleepSetting();
#ifndef __EMSCRIPTEN__
    SleepToTargetFrameRate(frameStart);  // the browser paces its own frames
#endif
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  return !Over();
}

int PlayRun::Finish() {
  int status = 0;
  if (render_ != nullptr && !options_.screenshot.empty()) {
    std::string shotError;
    if (render_->SaveScreenshot(options_.screenshot, shotError)) {
      std::cout << nlohmann::json{{"event", "screenshot"}, {"file", options_.screenshot.string()}}.dump() << "\n";
    } else {
      std::cerr << "nalo play: the screenshot cannot be written: " << shotError << ".\n";
      status = 1;
    }
  }
  std::cout << nlohmann::json{{"event", "end"},
                              {"frames", frames_},
                              {"seconds", seconds_},
                              {"scene", engine_->scenes().activeScene().name()}}
                   .dump()
            << "\n";
  if (status == 0 && autoplay_ && autoplay_->TimedOut()) status = 3;
  return status;
}

}  // namespace

int RunPlay(const PlayOptions& options) {
  auto run = std::make_unique<PlayRun>(options);
  if (const int status = run->Start(); status != 0) return status;
#ifdef __EMSCRIPTEN__
  // The browser asks for the frames; this returns at once, and the run lives on.
  const std::shared_ptr<PlayRun> shared(std::move(run));
  RunInBrowser({.frame = [shared] { return shared->Frame(); },
                .finish = [shared] { return shared->Finish(); },
                .headless = options.headless});
  return 0;
#else
  while (run->Frame()) {
  }
  return run->Finish();
#endif
}

}  // namespace nalo
