#pragma once
// Engine: one run of the game. It owns the world, the scene manager, input, stored
// preferences, staged routines, the asset database and the subsystems, and runs the frame:
//
//   1. input            poll the source into this frame's pointer, touch and key state
//   2. fixed steps      while the accumulated game time holds a fixed step (at most
//                       maximumDeltaTime of it per frame): components' fixed-step hooks, then
//                       each subsystem's FixedStep (physics, contacts)
//   3. per-frame        first-frame steps of new components, then per-frame steps
//   4. routines         staged routines resume
//   5. animation        subsystems' Animate (animators, tweens)
//   6. after-update     components' after-update steps
//   7. end of frame     deferred destruction, then a requested scene load
//   8. render           subsystems' Render
//
// Start-up (Boot): the before-first-scene hooks, the first scene of the scene list, then the
// after-first-scene hooks, all before the first frame.

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/base/Clock.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/SceneManager.h"
#include "engine/base/Subsystem.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct EngineSettings {
  std::filesystem::path assetsFolder;  // empty: Application::AssetsPath()
  std::filesystem::path dataFolder;    // empty: Application::PersistentDataPath()
  std::unique_ptr<Clock> clock;        // null: the real clock
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& Current();
  [[nodiscard]] static Engine* TryCurrent() { return current_; }

  // Types must be registered before Boot so that scene files can name them.
  [[nodiscard]] TypeRegistry& types() { return types_; }
  [[nodiscard]] World& world() { return *world_; }
  [[nodiscard]] SceneManager& scenes() { return *scenes_; }
  [[nodiscard]] AssetDatabase& assets() { return *assets_; }
  [[nodiscard]] InputSystem& input() { return input_; }
  [[nodiscard]] PreferenceStore& prefs() { return *prefs_; }
  [[nodiscard]] RoutineScheduler& routines() { return *routines_; }
  [[nodiscard]] Clock& clock() { return *clock_; }

  template <class S>
  S& AddSubsystem(std::unique_ptr<S> subsystem) {
    S& added = *subsystem;
    subsystems_.push_back(std::move(subsystem));
    return added;
  }

  enum class StartupPhase { BeforeFirstScene, AfterFirstSceneLoaded };
  void AddStartupHook(StartupPhase phase, std::function<void()> hook);

  // Reads assets/scenes/scenes.json, runs the start-up hooks around loading its first scene.
  // False with `error` set (file, place, problem) when the scene list or the first scene cannot
  // be read; nothing has run then but the before-first-scene hooks.
  bool Boot(std::string& error);

  void RunFrame();
  [[nodiscard]] int64_t frameCount() const;

  // Scene `name` is built from `text` in place of its file until this is called again with
  // empty text, also when the level flow reloads it: the editor plays the level being edited.
  void SetSceneText(const std::string& name, std::string text);

  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

 private:
  std::unique_ptr<Scene> BuildScene(const std::string& name, int buildIndex, std::string& error);

  static Engine* current_;

  std::filesystem::path assetsFolder_;
  std::unique_ptr<Clock> clock_;
  TypeRegistry types_;
  std::unique_ptr<PreferenceStore> prefs_;
  InputSystem input_;
  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<World> world_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<std::function<void()>> beforeFirstScene_;
  std::vector<std::function<void()>> afterFirstScene_;
  std::unordered_map<std::string, std::string> sceneTexts_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
};

}  // namespace engine
