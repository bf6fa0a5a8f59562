#pragma once
// SceneLink: the scene built from a level document, with the object each entry of the
// document's "objects" list became. The editor finds what it shows and moves through it; the
// level check walks it entry by entry.

#include "editor/LevelDocument.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace nalo::editor {

struct PrefabReference {
  std::string where;  // "objects[3].prefab", "objects[5].fields.Spawner.ballPrefab"
  std::string path;
};
// Every prefab the document names: instances and {"prefab": ...} field values.
[[nodiscard]] std::vector<PrefabReference> PrefabReferences(const LevelDocument& level);

class SceneLink {
 public:
  SceneLink();
  ~SceneLink();
  SceneLink(SceneLink&&) noexcept;
  SceneLink& operator=(SceneLink&&) noexcept;

  // Builds the scene (not live) through the scene loader; false with `error` set when the
  // document does not make a scene. Problems with single values are logged, as `nalo play` does.
  bool Build(const LevelDocument& level, const std::string& sceneName, std::string& error);

  // The built scene, to activate.
  [[nodiscard]] std::unique_ptr<engine::Scene> TakeScene();
  [[nodiscard]] size_t size() const { return entries_.size(); }
  // The object an entry became; null once it is destroyed (a play-test may move on to another
  // level's scene).
  [[nodiscard]] engine::GameObject* entry(size_t index) const { return entries_.at(index).Get(); }
  // The entry an object of the scene as built belongs to (its own, or the nearest entry above it).
  [[nodiscard]] std::optional<size_t> EntryOf(const engine::GameObject& object) const;

  // Every object of every entry's tree, with its entry; an entry placed under another (its
  // "parent") is visited as its own entry, not as the other's.
  void ForEachObject(const std::function<void(engine::GameObject&, size_t)>& visit) const;

  // "objects[3] 'gate-1'": where an entry is in the file, by place and id (or name).
  [[nodiscard]] static std::string Where(const LevelDocument& level, size_t entry);

 private:
  std::unique_ptr<engine::Scene> scene_;
  std::vector<engine::Ref<engine::GameObject>> entries_;
  std::unordered_map<const engine::GameObject*, size_t> entryOf_;
};

}  // namespace nalo::editor
