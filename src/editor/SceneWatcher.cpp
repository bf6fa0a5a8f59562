#include "editor/SceneWatcher.h"

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/Scene.h"

#include <system_error>

namespace nalo::editor {

bool SceneWatcher::Poll() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < interval_) return false;
  lastLook_ = now;
  const std::string& name = engine_.scenes().activeScene().name();
  std::error_code error;
  if (name != sceneName_) {
    // A scene of its own (the level flow moved on): watch its file from now on.
    sceneName_ = name;
    file_ = engine_.assets().folder() / "scenes" / (name + ".scene.json");
    changed_ = std::filesystem::last_write_time(file_, error);
    return false;
  }
  const auto changed = std::filesystem::last_write_time(file_, error);
  if (error || changed == changed_) return false;
  changed_ = changed;
  engine::Log::Info("{} changed on disk: loading the scene again.", file_.string());
  if (engine_.scenes().BuildIndexOf(name) >= 0) return engine_.scenes().LoadScene(name);
  // A scene outside the scene list (--scene demo_ui) is built and shown at once.
  std::string problem;
  std::unique_ptr<engine::Scene> scene = engine::LoadSceneFile(file_, name, -1, problem);
  if (!scene) {
    engine::Log::Error("The scene stays as it was: {}", problem);
    return false;
  }
  engine_.scenes().ActivateScene(std::move(scene));
  return true;
}

}  // namespace nalo::editor
