#include "app/TrackTool.h"

// The tool reads and writes levels through the editor's document, so it comes with the editor.
#ifdef NALO_EDITOR

#include "editor/EditorCommands.h"
#include "editor/EditorEngine.h"
#include "editor/LevelDocument.h"
#include "editor/SceneLink.h"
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
#include <set>

namespace nalo {

namespace {

using editor::Document;

Document Vector(const glm::vec3& v) { return Document::array({v.x, v.y, v.z}); }

// One object of the generator's tree in the level files' layout; what its modules made is left
// out (a refresh makes it again when the level loads).
class TreeWriter {
 public:
  explicit TreeWriter(const engine::SplineGenerator* generator) : generator_(generator) {}

  Document Write(const engine::GameObject& object, const std::string& id) {
    Document out;
    out["id"] = Unique(id);
    out["name"] = object.name();
    if (object.tag() != "Untagged") out["tag"] = object.tag();
    if (object.layer() != 0) out["layer"] = object.layer();
    if (!object.activeSelf()) out["active"] = false;
    const engine::Transform& t = object.transform();
    out["position"] = Vector(t.localPosition());
    out["rotation"] = Vector(t.localEulerAngles());
    out["scale"] = Vector(t.localScale());
    Document components = Document::array();
    for (const auto& component : object.components()) {
      if (component.get() == &t) continue;
      Document entry;
      entry["type"] = component->type().name;
      if (!component->enabled()) entry["enabled"] = false;
      Document fields = Document::object();
      for (const auto& field : component->type().fields.fields()) {
        const engine::Json value = field->Write(static_cast<const engine::Object*>(component.get()));
        fields[field->name()] = Document::parse(value.dump());
      }
      if (!fields.empty()) entry["fields"] = std::move(fields);
      components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);
    Document children = Document::array();
    for (engine::Transform* child : t.children()) {
      if (child->parent() != &t) continue;  // destroyed, waiting to leave the list
      const engine::GameObject& c = child->gameObject();
      if (generator_ != nullptr && generator_->IsOutput(c)) continue;
      children.push_back(Write(c, id + "/" + c.name()));
    }
    if (!children.empty()) out["children"] = std::move(children);
    return out;
  }

 private:
  std::string Unique(const std::string& id) {
    std::string candidate = id;
    for (int n = 2; !ids_.insert(candidate).second; ++n) candidate = id + " " + std::to_string(n);
    return candidate;
  }
  const engine::SplineGenerator* generator_;
  std::set<std::string> ids_;
};

std::string SceneName(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  const std::string suffix = ".scene.json";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    name.resize(name.size() - suffix.size());
  }
  return name;
}

// The generator the operation is for; the path and object generators are made when missing.
GeneratorBase* Target(RoadGenerator& road, const std::string& which) {
  if (which == "road") return &road;
  if (!road.generator) road.Generate();
  if (which == "path") {
    road.AddPathCreator();
    return road.pathGenerator.Get();
  }
  road.AddObjectPlacer();
  return road.objectGenerator.Get();
}

bool RunOperation(GeneratorBase& target, const std::string& operation) {
  if (operation == "generate") {
    target.Generate();
  } else if (operation == "add") {
    target.AddNew();
  } else if (operation == "remove-last") {
    target.RemoveLast();
  } else if (operation == "delete-all") {
    target.DeleteAll();
  } else if (operation == "update") {
    target.AutoUpdate();
  } else {
    return false;
  }
  return true;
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
  const std::optional<size_t> entry = road != nullptr ? link.EntryOf(road->gameObject()) : std::nullopt;
  if (road == nullptr || !entry || link.entry(*entry) != &road->gameObject()) {
    err << "nalo track: " << file.string() << ": no object of the level's list has a RoadGenerator\n";
    return 1;
  }

  GeneratorBase* target = Target(*road, options.generator);
  if (target == nullptr || !RunOperation(*target, options.operation)) {
    err << "nalo track: nothing to run for '" << options.operation << "' on the " << options.generator << " generator\n";
    return 2;
  }
  // Every edit moves what follows it: the path first, then the parts and the rows on it.
  if (road->pathGenerator && options.generator != "path") road->pathGenerator->AutoUpdate();
  road->AutoUpdate();
  if (road->objectGenerator) road->objectGenerator->AutoUpdate();

  Document& slot = document->objects()[*entry];
  const std::string id = slot.contains("id") && slot["id"].is_string() ? slot["id"].get<std::string>() : road->gameObject().name();
  Document written = TreeWriter(road->generator.Get()).Write(road->gameObject(), id);
  for (const char* key : {"parent"}) {
    if (slot.contains(key)) written[key] = slot[key];
  }
  slot = std::move(written);
  if (!document->Write(file, error)) {
    err << "nalo track: " << error << "\n";
    return 1;
  }

  std::vector<engine::ExportedMesh> meshes;
  if (road->generator) {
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
