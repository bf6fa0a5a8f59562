#pragma once
// Scene files: assets/scenes/<name>.scene.json, read into a Scene that is not live yet (the
// scene manager hands it to World::ReplaceActiveScene). The format is in docs/data-files.md:
//
//   {"objects": [{"id": "cannon", "name": "Cannon", "position": [0, 0, 0], "rotation": [0, 90, 0],
//                 "components": [{"type": "FireSystem", "fields": {"speed": 12}}],
//                 "children": [...]},
//                {"prefab": "prefabs/Ball.prefab.json", "position": [0, 1, 4],
//                 "fields": {"Ball": {"radius": 0.5}}}]}
//
// A file that is not valid JSON, or whose shape does not make a scene, is refused as a whole:
// null, with `error` naming the file, the JSON path and the problem. Problems with single
// values (unknown component types and fields, values of the wrong kind, dangling references)
// are logged, one Log::Error line each, and the scene loads without them.
//
// Component classes come from the current AssetDatabase's type registry, and prefab and asset
// references load through it, so one must exist; prefab instances also need a World.

#include "engine/scene/Scene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::unique_ptr<Scene> LoadSceneFile(const std::filesystem::path& file, std::string sceneName, int buildIndex,
                                     std::string& error);

// The same from text; `sourceName` stands for the file in messages. `entries`, when given,
// receives the object built for each entry of "objects", in file order (the level editor's
// link from its document to the scene).
std::unique_ptr<Scene> LoadSceneJson(std::string_view json, const std::string& sourceName, std::string sceneName,
                                     int buildIndex, std::string& error, std::vector<GameObject*>* entries = nullptr);

}  // namespace engine
