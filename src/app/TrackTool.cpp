/*
 * Runs one build operation on a level's track without opening the editor. The level file is read
 * into a document, the document is built into a scene, and that scene becomes the active one of an
 * engine started with a manual clock. The operation then changes the road generator in the scene,
 * and its new state goes back into the document entry it came from. The level is saved before the
 * meshes are exported, so a failed export leaves the changed level on disk. Each failing step
 * prints its reason to `err` and returns at once.
 */
#include "app/TrackTool.h"

// The tool reads and writes levels through the editor's document, so it comes with the editor.
#ifdef NALO_EDITOR

#include "editor/EditorCommands.h"
#include "editor/EditorEngine.h"
#include "editor/LevelDocument.h"
#include "editor/SceneLink.h"
#include "editor/TrackOperations.h"
#include "engine/base/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/splines/GltfExport.h"
#include "engine/splines/MeshOutput.h"
#include "engine/splines/SplineGenerator.h"
#include "engine/storage/AtomicFile.h"
#include "track/ObjectGenerator.h"
#include "track/PathGenerator.h"
#include "track/RoadGenerator.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace nalo {

namespace {

using editor::Document;

// Cuts the double extension that path.stem() would only half remove: "track_01.scene.json" gives
// "track_01". A name without that ending, or one that is nothing but the ending, comes back whole.
std::string SceneName(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  const std::string suffix = ".scene.json";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    name.resize(name.size() - suffix.size());
  }
  return name;
}

}  // namespace

int RunTrack(const TrackOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  auto engine = editor::EditorEngine::Start({.assets = options.assets, .manualClock = true, .boot = false}, error);
  if (!engine) {
    err << "nalo track: " << error << "\n";
    return 2;
  }
  const std::filesystem::path file = editor::LevelFile(options.level, options.assets);
  std::optional<editor::LevelDocument> document = editor::LevelDocument::Read(file, error);
  if (!document) {
    err << "nalo track: " << error << "\n";
    return 2;
  }
  editor::SceneLink link;
  if (!link.Build(*document, SceneName(file), error)) {
    err << "nalo track: " << error << "\n";
    return 2;
  }
  engine::World& world = engine->engine().world();
  world.ReplaceActiveScene(link.TakeScene());
  RoadGenerator* road = world.FindFirst<RoadGenerator>(true);
  // The whole entry is overwritten further down, so it must stand for the very object that carries
  // the generator; an entry that leads to a different object is refused with status 1.
  const std::optional<size_t> entry = road != nullptr ? link.EntryOf(road->gameObject()) : std::nullopt;
  if (road == nullptr || !entry || link.entry(*entry) != &road->gameObject()) {
    err << "nalo track: " << file.string() << ": no object of the level's list has a RoadGenerator\n";
    return 1;
  }

  if (!editor::RunTrackOperation(*road, options.generator, options.operation)) {
    err << "nalo track: nothing to run for '" << options.operation << "' on the " << options.generator << " generator\n";
    return 2;
  }
  // A reference into the document, so the assignment below changes what Write saves. The old entry
  // is also passed in as the starting point for the new one.
  Document& slot = document->objects()[*entry];
  slot = editor::WriteTrackEntry(*road, slot);
  if (!document->Write(file, error)) {
    err << "nalo track: " << error << "\n";
    return 1;
  }

  std::vector<engine::ExportedMesh> meshes;
  if (road->generator) {
    // Modules that output no mesh, or a mesh without vertices, are skipped. The list keeps raw
    // mesh pointers, so the generator's modules must stay alive until WriteGltf has run.
    for (engine::GeneratorModule* module : road->generator->modules()) {
      auto* output = dynamic_cast<engine::MeshOutput*>(module);
      if (output == nullptr || !output->mesh() || output->mesh()->vertexCount() == 0) continue;
      engine::GameObject& shown = output->outputObject();
      meshes.push_back({shown.name(), output->mesh().get(), shown.transform().localToWorldMatrix()});
    }
  }
  const std::filesystem::path assets = options.assets.empty() ? engine::Application::AssetsPath() : options.assets;
  const std::filesystem::path gltf =
      options.gltf.empty() ? assets / "meshes" / "track" / (SceneName(file) + ".gltf") : options.gltf;
  std::string text;
  // A folder that cannot be made is not reported here; the result of the write below decides the
  // exit status.
  std::error_code ignored;
  std::filesystem::create_directories(gltf.parent_path(), ignored);
  if (!engine::WriteGltf(meshes, text, error) || !engine::WriteFileAtomically(gltf, text, error)) {
    err << "nalo track: " << gltf.string() << ": " << error << "\n";
    return 1;
  }
  nlohmann::json line = {{"level", file.string()},
                         {"operation", options.operation},
                         {"generator", options.generator},
                         {"roadParts", road->roadParts.size()},
                         {"pathParts", road->pathGenerator ? road->pathGenerator->pathParts.size() : 0},
                         {"objectGroups", road->objectGenerator ? road->objectGenerator->objectGroups.size() : 0},
                         {"splineLength", road->GetSplineLenght()},
                         {"meshes", meshes.size()},
                         {"gltf", gltf.string()}};
  out << line.dump() << "\n";
  return 0;
}

}  // namespace nalo

#endif  // NALO_EDITOR
