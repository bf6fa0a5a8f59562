/*
 * Ties a level document's "objects" list to the scene loaded from it, by index in both directions.
 * Build loads the scene and fills a list from index to object and a map from object to index;
 * EntryOf and ForEachObject then use the map to tell where one entry's tree ends and another's
 * begins. PrefabReferences needs no scene: it walks the JSON alone, so it works on a level that
 * does not load.
 */
#include "editor/SceneLink.h"

#include "engine/data/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace nalo::editor {
namespace {

void CollectPrefabValues(const Document& value, const std::string& where, std::vector<PrefabReference>& out) {
  if (value.is_object()) {
    // Only an object whose single key is "prefab" with a string value counts as a reference; one
    // with further keys is searched like any other value. The recorded place is the field's own,
    // without ".prefab" at the end.
    if (value.size() == 1 && value.contains("prefab") && value["prefab"].is_string()) {
      out.push_back({where, value["prefab"].get<std::string>()});
      return;
    }
    for (const auto& [key, item] : value.items()) CollectPrefabValues(item, where + "." + key, out);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) CollectPrefabValues(value[i], where + "[" + std::to_string(i) + "]", out);
  }
}

void CollectObject(const Document& object, const std::string& where, std::vector<PrefabReference>& out) {
  if (!object.is_object()) return;
  if (object.contains("prefab") && object["prefab"].is_string()) {
    out.push_back({where + ".prefab", object["prefab"].get<std::string>()});
  }
  for (const char* key : {"fields", "inside", "components"}) {
    if (object.contains(key)) CollectPrefabValues(object[key], where + "." + key, out);
  }
  if (object.contains("children") && object["children"].is_array()) {
    const Document& children = object["children"];
    for (size_t i = 0; i < children.size(); ++i) {
      CollectObject(children[i], where + ".children[" + std::to_string(i) + "]", out);
    }
  }
}

}  // namespace

std::vector<PrefabReference> PrefabReferences(const LevelDocument& level) {
  std::vector<PrefabReference> out;
  for (size_t i = 0; i < level.objects().size(); ++i) {
    CollectObject(level.objects()[i], "objects[" + std::to_string(i) + "]", out);
  }
  return out;
}

SceneLink::SceneLink() = default;
SceneLink::~SceneLink() = default;
SceneLink::SceneLink(SceneLink&&) noexcept = default;
SceneLink& SceneLink::operator=(SceneLink&&) noexcept = default;

bool SceneLink::Build(const LevelDocument& level, const std::string& sceneName, std::string& error) {
  std::vector<engine::GameObject*> entries;
  std::unique_ptr<engine::Scene> scene =
      engine::LoadSceneJson(level.json().dump(), sceneName, sceneName, -1, error, &entries);
  // Returning before any member is assigned keeps the previous scene and its lookups intact when
  // loading fails.
  if (!scene) return false;
  scene_ = std::move(scene);
  entries_.assign(entries.begin(), entries.end());
  entryOf_.clear();
  for (size_t i = 0; i < entries.size(); ++i) entryOf_[entries[i]] = i;
  return true;
}

// Leaves scene_ null but keeps entries_ and entryOf_, so lookups go on working for the scene the
// caller now owns.
std::unique_ptr<engine::Scene> SceneLink::TakeScene() { return std::move(scene_); }

// Climbs from the object itself, so the nearest entry wins: with entry 5 placed under entry 3, a
// child of 5 gives 5, not 3. An object with no entry at or above it gives nullopt.
std::optional<size_t> SceneLink::EntryOf(const engine::GameObject& object) const {
  for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    if (auto it = entryOf_.find(&at->gameObject()); it != entryOf_.end()) return it->second;
  }
  return std::nullopt;
}

void SceneLink::ForEachObject(const std::function<void(engine::GameObject&, size_t)>& visit) const {
  const std::function<void(engine::Transform&, size_t)> walk = [&](engine::Transform& at, size_t entry) {
    visit(at.gameObject(), entry);
    for (int i = 0; i < at.childCount(); ++i) {
      engine::Transform& child = at.GetChild(i);
      // A child that is an entry is skipped with its whole subtree here, because the loop below
      // walks it under its own index; without this it would be visited twice.
      if (!entryOf_.contains(&child.gameObject())) walk(child, entry);
    }
  };
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (engine::GameObject* object = entries_[i].Get()) walk(object->transform(), i);
  }
}

std::string SceneLink::Where(const LevelDocument& level, size_t entry) {
  const Document& object = level.objects().at(entry);
  std::string where = "objects[" + std::to_string(entry) + "]";
  // The id is preferred; a missing or non-string id falls through to the name, and without either
  // the index stands alone.
  for (const char* key : {"id", "name"}) {
    if (object.contains(key) && object[key].is_string()) return where + " '" + object[key].get<std::string>() + "'";
  }
  return where;
}

}  // namespace nalo::editor
