/*
 * Keeps the list of scenes that may be loaded and swaps the world's active scene. The names come
 * from a JSON file or directly from the caller, and a name's position in the list is its build
 * index. LoadScene only notes an index in pending_; PerformPendingLoad takes it later and goes
 * through LoadSceneNow, which runs the builder, to ActivateScene, which hands the result to the
 * world and fires the signals. The constructor registers the instance as the current one, so it
 * must exist before Current() is called.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetPath.h"
#include "engine/data/JsonFile.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// A scene name becomes a file name under assets/scenes, so it must not be able to name a path.
bool IsPlainName(std::string_view name) {
  // An embedded NUL is refused as well, since file functions that take C strings would end the
  // name there.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

SceneManager* SceneManager::current_ = nullptr;

SceneManager::SceneManager(World& world, Builder builder) : world_(world), builder_(std::move(builder)) {
  assert(current_ == nullptr && "only one SceneManager exists at a time");
  current_ = this;
}

SceneManager::~SceneManager() { current_ = nullptr; }

SceneManager& SceneManager::Current() {
  assert(current_ != nullptr && "no SceneManager exists");
  return *current_;
}

bool SceneManager::ReadSceneList(const std::filesystem::path& file, std::string& error) {
  std::string text;
  // The path is checked before the file is opened. The check needs the database's folder, so it
  // applies only while an AssetDatabase exists.
  if (AssetDatabase* assets = AssetDatabase::TryCurrent();
      assets != nullptr && !StaysInAssets(assets->folder(), file, file.string(), error)) {
    return false;
  }
  if (!ReadTextFile(file, file.string(), text, error)) return false;
  // The false turns exceptions off: malformed text gives a discarded value, tested next, instead
  // of a throw.
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (list.is_discarded()) {
    error = file.string() + ": not valid JSON";
    return false;
  }
  if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
    error = file.string() + ": expected {\"scenes\": [\"name\", ...]}";
    return false;
  }
  // Names gather in a local list, so a bad entry part way through leaves sceneList_ as it was.
  std::vector<std::string> names;
  for (size_t i = 0; i < list["scenes"].size(); ++i) {
    const nlohmann::json& entry = list["scenes"][i];
    if (!entry.is_string()) {
      error = file.string() + ": scenes[" + std::to_string(i) + "]: expected a scene name";
      return false;
    }
    names.push_back(entry.get<std::string>());
  }
  if (!SetSceneList(std::move(names), error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

bool SceneManager::SetSceneList(std::vector<std::string> names, std::string& error) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (!IsPlainName(names[i])) {
      error = "scenes[" + std::to_string(i) + "]: '" + names[i] + "' is not a plain scene name";
      return false;
    }
    // The count covers the whole list, so a duplicate is reported at its first position: A, B, A
    // fails at scenes[0].
    if (std::count(names.begin(), names.end(), names[i]) > 1) {
      error = "scenes[" + std::to_string(i) + "]: '" + names[i] + "' is listed twice";
      return false;
    }
  }
  // Reached only when every name has passed, so a refused list leaves the old one in force. An
  // empty list is accepted.
  sceneList_ = std::move(names);
  return true;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  auto it = std::find(sceneList_.begin(), sceneList_.end(), name);
  return it == sceneList_.end() ? -1 : static_cast<int>(it - sceneList_.begin());
}

bool SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '{}' is not in the scene list; it is not loaded.", name);
    return false;
  }
  // There is one pending slot: a second request before the load is performed replaces the first.
  pending_ = index;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("There is no scene with build index {} (the scene list has {}); nothing is loaded.", buildIndex,
               sceneCount());
    return false;
  }
  pending_ = buildIndex;
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name, std::string& error) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    error = "Scene '" + std::string(name) + "' is not in the scene list.";
    return false;
  }
  // The builder runs before the world is touched, so a null result leaves the active scene in
  // place and the builder's error with the caller.
  std::unique_ptr<Scene> scene = builder_(sceneList_[static_cast<size_t>(index)], index, error);
  if (!scene) return false;
  ActivateScene(std::move(scene));
  return true;
}

void SceneManager::ActivateScene(std::unique_ptr<Scene> scene) {
  // Copied, not referenced, because the old scene may be gone by the time activeSceneChanged
  // passes its name on. The reference to the new scene is likewise taken before the move empties
  // the pointer.
  const std::string previous = world_.activeScene().name();
  Scene& next = *scene;
  world_.ReplaceActiveScene(std::move(scene));
  world_.FlushDestroyed();
  sceneLoaded(next);
  activeSceneChanged(previous, next);
}

Scene& SceneManager::activeScene() const { return world_.activeScene(); }

void SceneManager::PerformPendingLoad() {
  if (!pending_) return;
  // The request is cleared before the load runs. A LoadScene made by a sceneLoaded handler is
  // therefore kept for the next call, and a failed load is not tried again.
  const int index = *std::exchange(pending_, std::nullopt);
  std::string error;
  if (!LoadSceneNow(sceneList_[static_cast<size_t>(index)], error)) {
    Log::Error("Scene '{}' was not loaded: {}", sceneList_[static_cast<size_t>(index)], error);
  }
}

}  // namespace engine
