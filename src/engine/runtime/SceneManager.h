#pragma once
// SceneManager: the build's scene list, loading scenes by name or build index, and the active
// scene. A load asked for during a frame happens at the frame's end (after deferred
// destruction), so that no step of the frame sees half of two scenes. Only names in the scene
// list load; each is read from assets/scenes/<name>.scene.json.

#include "engine/base/Signal.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneManager {
 public:
  // Builds a scene (not live yet) from its name; null with `error` set when it cannot.
  using Builder = std::function<std::unique_ptr<Scene>(const std::string& name, int buildIndex, std::string& error)>;

  SceneManager(World& world, Builder builder);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  [[nodiscard]] static SceneManager& Current();
  [[nodiscard]] static SceneManager* TryCurrent() { return current_; }

  // {"scenes": ["Level 1", "Level 2", ...]}, in build order. Names are file names, not paths.
  bool ReadSceneList(const std::filesystem::path& file, std::string& error);
  bool SetSceneList(std::vector<std::string> names, std::string& error);
  [[nodiscard]] const std::vector<std::string>& sceneList() const { return sceneList_; }
  [[nodiscard]] int sceneCount() const { return static_cast<int>(sceneList_.size()); }
  [[nodiscard]] int BuildIndexOf(std::string_view name) const;  // -1 when not in the list

  // Asks for a load at the end of this frame. A name that is not in the list, or an index out
  // of range, is refused with a log line and returns false.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Builds and activates at once (start-up, tools). False with `error` set when it cannot.
  bool LoadSceneNow(std::string_view name, std::string& error);
  // Makes a built scene the active one: the old scene's objects are destroyed (those kept
  // across loads stay), the new one goes live, then sceneLoaded and activeSceneChanged fire.
  void ActivateScene(std::unique_ptr<Scene> scene);

  [[nodiscard]] Scene& activeScene() const;
  [[nodiscard]] bool hasPendingLoad() const { return pending_.has_value(); }
  // The frame's end: performs the requested load, if any. A scene that fails to build is
  // logged and the current one stays.
  void PerformPendingLoad();

  Signal<Scene&> sceneLoaded;
  Signal<const std::string&, Scene&> activeSceneChanged;  // previous scene's name, new scene

 private:
  static SceneManager* current_;
  World& world_;
  Builder builder_;
  std::vector<std::string> sceneList_;
  std::optional<int> pending_;
};

}  // namespace engine
