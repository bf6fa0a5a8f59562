/*
 * Runs a named build operation on a live road generator and writes the resulting object tree back
 * as a level entry. RunTrackOperation checks the operation's name, gets the generator from
 * TrackTarget, runs the operation and then refreshes the dependent generators in order.
 * WriteTrackEntry is a separate step, called once the track stands as wanted: it has a TreeWriter
 * turn the live objects into JSON and takes only the id and parent from the old entry.
 */
#include "editor/TrackOperations.h"

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/SplineGenerator.h"
#include "track/ObjectGenerator.h"
#include "track/PathGenerator.h"
#include "track/RoadGenerator.h"

#include <set>
#include <string>

namespace nalo::editor {
namespace {

// One object of the generator's tree in the level files' layout; what its modules made is left
// out (a refresh makes it again when the level loads).
class TreeWriter {
 public:
  // With a null generator no child can be recognised as output, so the whole tree is written.
  explicit TreeWriter(const engine::SplineGenerator* generator) : generator_(generator) {}

  Document Write(const engine::GameObject& object, const std::string& id) {
    Document out;
    // Claimed before the children are written, so the root keeps the entry's id unchanged.
    out["id"] = Unique(id);
    out["name"] = object.name();
    if (object.tag() != "Untagged") out["tag"] = object.tag();
    if (object.layer() != 0) out["layer"] = object.layer();
    if (!object.activeSelf()) out["active"] = false;
    const engine::Transform& t = object.transform();
    out["position"] = VectorDocument(t.localPosition());
    out["rotation"] = VectorDocument(t.localEulerAngles());
    out["scale"] = VectorDocument(t.localScale());
    Document components = Document::array();
    for (const auto& component : object.components()) {
      // The transform is itself in the component list, but its values are already written above as
      // position, rotation and scale.
      if (component.get() == &t) continue;
      Document entry;
      entry["type"] = component->type().name;
      if (!component->enabled()) entry["enabled"] = false;
      Document fields = Document::object();
      for (const auto& field : component->type().fields.fields()) {
        fields[field->name()] = Document(field->Write(static_cast<const engine::Object*>(component.get())));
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
      // The path grows from the requested id, not the one Unique returned. Two "Part" children of
      // "road" become "road/Part" and "road/Part 2", and a "Mesh" under each becomes
      // "road/Part/Mesh" and "road/Part/Mesh 2".
      children.push_back(Write(c, id + "/" + c.name()));
    }
    if (!children.empty()) out["children"] = std::move(children);
    return out;
  }

 private:
  // Inserting is also the test for a clash: numbers from 2 upwards are tried until one is new to
  // this writer's tree.
  std::string Unique(const std::string& id) {
    std::string candidate = id;
    for (int n = 2; !ids_.insert(candidate).second; ++n) candidate = id + " " + std::to_string(n);
    return candidate;
  }
  const engine::SplineGenerator* generator_;
  std::set<std::string> ids_;
};

}  // namespace

GeneratorBase* TrackTarget(RoadGenerator& road, std::string_view generator) {
  if (generator == "road") return &road;
  // Unknown names must leave here, since the lines below can already change the road.
  if (generator != "path" && generator != "objects") return nullptr;
  if (!road.generator) road.Generate();
  if (generator == "path") {
    road.AddPathCreator();
    return road.pathGenerator.Get();
  }
  road.AddObjectPlacer();
  return road.objectGenerator.Get();
}

bool RunTrackOperation(RoadGenerator& road, std::string_view generator, std::string_view operation) {
  bool known = false;
  for (std::string_view name : kTrackOperations) known = known || name == operation;
  // TrackTarget may create generators, so it is not called for an unknown operation.
  GeneratorBase* target = known ? TrackTarget(road, generator) : nullptr;
  if (target == nullptr) return false;
  if (operation == "generate") {
    target->Generate();
  } else if (operation == "add") {
    target->AddNew();
  } else if (operation == "remove-last") {
    target->RemoveLast();
  } else if (operation == "delete-all") {
    target->DeleteAll();
  } else {
    // Only "update" is left here; a name added to kTrackOperations without a branch of its own
    // would also land here.
    target->AutoUpdate();
  }
  // Every edit moves what follows it: the path first, then the parts and the rows on it.
  if (road.pathGenerator && generator != "path") road.pathGenerator->AutoUpdate();
  // Runs whichever generator was edited, after the path and before the rows. After "add" on
  // "path", the road and then the objects update; "update" on "objects" updates them a second time
  // below, once the path and road are current.
  road.AutoUpdate();
  if (road.objectGenerator) road.objectGenerator->AutoUpdate();
  return true;
}

Document WriteTrackEntry(const RoadGenerator& road, const Document& entry) {
  const std::string id = entry.contains("id") && entry["id"].is_string() ? entry["id"].get<std::string>() : road.gameObject().name();
  Document written = TreeWriter(road.generator.Get()).Write(road.gameObject(), id);
  // The tree is written from the road's object downwards, so the link to a parent entry has to be
  // copied from the old entry or it would be lost.
  if (entry.contains("parent")) written["parent"] = entry["parent"];
  return written;
}

}  // namespace nalo::editor
