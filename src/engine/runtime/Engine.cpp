#include "engine/runtime/Engine.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backend/MixerOutput.h"
#include "engine/data/SceneLoader.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/backend/SdlHapticDevice.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenSystem.h"

#include <cassert>
#include <cmath>

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineSettings settings)
    : assetsFolder_(settings.assetsFolder.empty() ? Application::AssetsPath() : settings.assetsFolder),
      clock_(settings.clock ? std::move(settings.clock) : std::make_unique<RealClock>()) {
  assert(current_ == nullptr && "only one Engine exists at a time");
  current_ = this;
  if (!settings.dataFolder.empty()) Application::SetPersistentDataPath(settings.dataFolder);
  Application::SetAssetsPath(assetsFolder_);
  Time::Reset(clock_->now());
  RegisterEngineTypes(types_);
  // Before any store loads or saves, so that no temporary of this run is there yet.
  RemoveStaleTemporaries(Application::PersistentDataPath(), std::filesystem::file_time_type::clock::now());
  prefs_ = std::make_unique<PreferenceStore>(Application::PersistentDataPath() / "prefs.json");
  Prefs::SetCurrent(prefs_.get());
  Input::SetCurrent(&input_);
  assets_ = std::make_unique<AssetDatabase>(assetsFolder_, types_);
  world_ = std::make_unique<World>();
  routines_ = std::make_unique<RoutineScheduler>();
  scenes_ = std::make_unique<SceneManager>(
      *world_, [this](const std::string& name, int buildIndex, std::string& error) {
        return BuildScene(name, buildIndex, error);
      });
  // Physics first: its FixedStep is step 2 of the frame, and contact callbacks may start sounds.
  AddSubsystem(std::make_unique<PhysicsWorld>());
  // Sound and haptics: their Animate steps move playing sounds and haptic patterns on.
  AddSubsystem(std::make_unique<AudioSystem>(std::make_unique<MixerOutput>()));
  AddSubsystem(std::make_unique<HapticsSystem>(&OpenSdlHapticDevice));
  // Step 5: animators and clip players first, then tweens, which may start from the poses they wrote.
  AddSubsystem(std::make_unique<AnimationSystem>());
  AddSubsystem(std::make_unique<TweenSystem>());
}

Engine::~Engine() {
  // Routines first (they point at components), then the objects, whose destruction hooks may
  // still talk to the subsystems, then the subsystems.
  routines_.reset();
  world_.reset();
  scenes_.reset();
  subsystems_.clear();
  assets_.reset();
  if (prefs_->isDirty()) prefs_->Save();
  Prefs::SetCurrent(nullptr);
  Input::SetCurrent(nullptr);
  current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ != nullptr && "no Engine exists");
  return *current_;
}

void Engine::AddStartupHook(StartupPhase phase, std::function<void()> hook) {
  (phase == StartupPhase::BeforeFirstScene ? beforeFirstScene_ : afterFirstScene_).push_back(std::move(hook));
}

void Engine::SetSceneText(const std::string& name, std::string text) {
  if (text.empty()) {
    sceneTexts_.erase(name);
  } else {
    sceneTexts_[name] = std::move(text);
  }
}

std::unique_ptr<Scene> Engine::BuildScene(const std::string& name, int buildIndex, std::string& error) {
  if (auto held = sceneTexts_.find(name); held != sceneTexts_.end()) {
    return LoadSceneJson(held->second, name + " (edited)", name, buildIndex, error);
  }
  return LoadSceneFile(assetsFolder_ / "scenes" / (name + ".scene.json"), name, buildIndex, error);
}

bool Engine::Boot(std::string& error) {
  if (!scenes_->ReadSceneList(assetsFolder_ / "scenes" / "scenes.json", error)) return false;
  if (scenes_->sceneCount() == 0) {
    error = (assetsFolder_ / "scenes" / "scenes.json").string() + ": the scene list is empty";
    return false;
  }
  for (auto& hook : beforeFirstScene_) hook();
  if (!scenes_->LoadSceneNow(scenes_->sceneList().front(), error)) return false;
  for (auto& hook : afterFirstScene_) hook();
  return true;
}

int64_t Engine::frameCount() const { return Time::frameCount(); }

void Engine::RunFrame() {
  Time::BeginFrame(clock_->now());

  input_.Poll();
  const InputState& input = input_.state();
  if (input.quitRequested()) quitRequested_ = true;
  if (auto size = input.windowResized()) Screen::SetSize(size->x, size->y);

  // A frame holds at most maximumDeltaTime of game time, so this stays bounded.
  const double step = Time::fixedDeltaTime();
  fixedAccumulator_ += Time::deltaTime();
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    Time::BeginFixedStep();
    world_->RunFixedUpdate();
    for (auto& subsystem : subsystems_) subsystem->FixedStep(static_cast<float>(step));
    Time::EndFixedStep();
  }

  world_->RunUpdate();
  routines_->Resume(Time::time(), Time::realtimeSinceStartup(), Time::frameCount());
  for (auto& subsystem : subsystems_) subsystem->Animate(Time::deltaTime(), Time::unscaledDeltaTime());
  world_->RunLateUpdate();

  world_->FlushDestroyed();
  scenes_->PerformPendingLoad();

  for (auto& subsystem : subsystems_) subsystem->Render();
}

}  // namespace engine
