/*
 * Builds a Scene from JSON, read from a file or given as text. LoadSceneFile checks the path and
 * reads the text, LoadSceneJson parses it, and BuildScene runs an ObjectTreeReader over the
 * "objects" list. Failures that stop the load return null with a message in `error`; problems the
 * reader only records are logged and the scene is still returned.
 */
#include "engine/data/SceneLoader.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetPath.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectTreeReader.h"

#include <exception>

namespace engine {
namespace {

std::unique_ptr<Scene> BuildScene(const Json& document, const std::string& shownAs, std::string sceneName,
                                  int buildIndex, std::string& error, std::vector<GameObject*>* entries) {
  if (!document.is_object()) {
    error = shownAs + ": expected an object {\"objects\": [...]}, found " + JsonKind(document);
    return nullptr;
  }
  if (!document.contains("objects")) {
    error = shownAs + ": there is no \"objects\" list";
    return nullptr;
  }
  const Json& objects = document["objects"];
  if (!objects.is_array()) {
    error = shownAs + ": objects: expected a list of objects, found " + JsonKind(objects);
    return nullptr;
  }

  // The reader refers to both the scene and the document, so both have to last until ReadValues is
  // done. On an early return the unique_ptr destroys the half-built scene.
  auto scene = std::make_unique<Scene>(std::move(sceneName), buildIndex);
  ObjectTreeReader reader(shownAs, *scene, AssetDatabase::Current());
  {
    auto step = reader.Enter("objects");
    for (size_t i = 0; i < objects.size(); ++i) {
      auto inner = reader.Enter(i);
      GameObject* built = reader.Build(objects[i], nullptr);
      if (built == nullptr) {
        error = reader.fatalError();
        return nullptr;
      }
      // entries[i] belongs to objects[i], even if FinishBuilding later moves it under another
      // object. The pointers are good only while the scene lives.
      if (entries != nullptr) entries->push_back(built);
    }
  }
  reader.FinishBuilding();
  // Has to run before LogProblems, or these keys would go unreported.
  for (const auto& [key, value] : document.items()) {
    if (key == "objects") continue;
    auto step = reader.Enter(key);
    reader.Fail("unknown key (a scene file has objects)");
  }
  reader.ReadValues();
  reader.LogProblems();
  return scene;
}

}  // namespace

std::unique_ptr<Scene> LoadSceneFile(const std::filesystem::path& file, std::string sceneName, int buildIndex,
                                     std::string& error) {
  const std::string shownAs = DisplayPath(file);
  std::string text;
  // Without a database there is no folder to check against; LoadSceneJson refuses that case
  // itself.
  if (AssetDatabase* assets = AssetDatabase::TryCurrent();
      assets != nullptr && !StaysInAssets(assets->folder(), file, shownAs, error)) {
    return nullptr;
  }
  if (!ReadTextFile(file, shownAs, text, error)) return nullptr;
  return LoadSceneJson(text, shownAs, std::move(sceneName), buildIndex, error);
}

std::unique_ptr<Scene> LoadSceneJson(std::string_view json, const std::string& sourceName, std::string sceneName,
                                     int buildIndex, std::string& error, std::vector<GameObject*>* entries) {
  if (!AssetDatabase::TryCurrent()) {
    error = sourceName + ": no asset database exists to find component classes and assets";
    return nullptr;
  }
  Json document;
  if (!ParseJson(json, sourceName, document, error)) return nullptr;
  // Turns exceptions thrown while building into the same null and message as other failures.
  try {
    if (entries != nullptr) entries->clear();
    return BuildScene(document, sourceName, std::move(sceneName), buildIndex, error, entries);
  } catch (const std::exception& e) {
    error = sourceName + ": " + e.what();
    return nullptr;
  }
}

}  // namespace engine
