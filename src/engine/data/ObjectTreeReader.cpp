/*
 * Turns JSON object entries into a tree of game objects, components and prefab copies inside one
 * Scene. Build creates objects depth first and queues a Pending item with a pointer to the JSON,
 * its path and its target; FinishBuilding then moves objects under the ids they name, and
 * ReadValues works through the queue in the order it was filled. Callers run these three in that
 * order, and the JSON document has to outlive the last one. Problems given to Refuse or Fatal end
 * the build, while those given to Fail only skip the item at hand.
 */
#include "engine/data/ObjectTreeReader.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/MemberField.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {
namespace {

// Shown when ReadObject meets an unknown key, so it has to list the same keys that its if chain
// accepts.
constexpr std::string_view kObjectKeys =
    "id, name, tag, layer, active, parent, position, rotation, scale, components, children, prefab, fields, inside";

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The object an "inside" path names below an instance's root: child names joined by '/'. Null
// with `problem` set when a step names no child or more than one.
GameObject* FindInside(GameObject& root, std::string_view path, std::string& problem) {
  // Each round takes the piece from `start` to the next '/' or the end. For "A/B" the first step
  // is "A" with end 1, then start is 2 and the step is "B" with end 3, then start is 4, past the
  // size of 3, and the loop ends. An empty path still runs once and looks for a child with an
  // empty name, so it does not mean the root.
  Transform* at = &root.transform();
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, end - start);
    Transform* found = nullptr;
    int matches = 0;
    for (int i = 0; i < at->childCount(); ++i) {
      Transform& child = at->GetChild(i);
      if (child.gameObject().name() != step) continue;
      if (matches++ == 0) found = &child;
    }
    if (matches != 1) {
      problem = matches == 0 ? "nothing inside the instance is at " + Quoted(path.substr(0, end))
                             : Quoted(path.substr(0, end)) + " names " + std::to_string(matches) +
                                   " objects inside the instance";
      return nullptr;
    }
    at = found;
    start = end + 1;
  }
  return &at->gameObject();
}

}  // namespace

// ---- AssetReadContext ----------------------------------------------------------------------

GameObject* AssetReadContext::LoadPrefab(std::string_view path, std::string& error) {
  return assets_.LoadPrefabRoot(path, error);
}

std::shared_ptr<Asset> AssetReadContext::LoadAsset(std::string_view path, std::string& error) {
  return assets_.Load(path, error);
}

void AssetReadContext::LogProblems() const {
  for (const std::string& problem : problems()) Log::Error(problem);
}

// ---- phase 1 -------------------------------------------------------------------------------

ObjectTreeReader::ObjectTreeReader(std::string shownAs, Scene& scene, AssetDatabase& assets)
    : AssetReadContext(std::move(shownAs), assets), scene_(scene) {}

GameObject* ObjectTreeReader::Fatal(std::string_view problem) {
  Refuse(problem);
  return nullptr;
}

bool ObjectTreeReader::Refuse(std::string_view problem) {
  // Where() is taken at the moment of the call, so callers refuse while their Enter step is still
  // open.
  fatal_ = Where() + ": " + std::string(problem);
  return false;
}

// Drops the file name and the two characters after it, so that the duplicate id message can name
// the first place without repeating the file.
std::string ObjectTreeReader::JsonPath() const { return Where().substr(file().size() + 2); }

GameObject* ObjectTreeReader::Build(const Json& object, Transform* parent, std::string_view defaultName) {
  return BuildAt(object, parent, defaultName, 0);
}

// Runs before the object is created, which lets BuildAt and its helpers index and cast these keys
// without checking them again. A missing key passes; one of the wrong kind is refused.
bool ObjectTreeReader::CheckShape(const Json& json) {
  for (const char* key : {"id", "parent"}) {
    if (!json.contains(key)) continue;
    auto step = Enter(key);
    const Json& id = json[key];
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
      return Refuse("an id is a non-empty string, found " + JsonKind(id));
    }
  }
  for (const char* list : {"components", "children"}) {
    if (json.contains(list) && !json[list].is_array()) {
      auto step = Enter(list);
      return Refuse("expected a list, found " + JsonKind(json[list]));
    }
  }
  if (json.contains("prefab") && !json["prefab"].is_string()) {
    auto step = Enter("prefab");
    return Refuse("expected the path of a prefab file, found " + JsonKind(json["prefab"]));
  }
  if (json.contains("fields")) {
    auto step = Enter("fields");
    if (!CheckOverrideShape(json["fields"])) return false;
  }
  if (json.contains("inside")) {
    auto step = Enter("inside");
    const Json& inside = json["inside"];
    if (!inside.is_object()) return Refuse("expected an object of paths inside the prefab, found " + JsonKind(inside));
    for (const auto& [path, fields] : inside.items()) {
      auto inner = Enter(path);
      if (!CheckOverrideShape(fields)) return false;
    }
  }
  return true;
}

// Checks two levels only: {"Camera": {"fov": 60}} passes and {"Camera": 60} is refused. Finding
// the component is left to QueueOverrides, and the field values to ReadFields.
bool ObjectTreeReader::CheckOverrideShape(const Json& fields) {
  if (!fields.is_object()) return Refuse("expected an object of component types, found " + JsonKind(fields));
  for (const auto& [type, overrides] : fields.items()) {
    if (!overrides.is_object()) {
      auto inner = Enter(type);
      return Refuse("expected an object of field values, found " + JsonKind(overrides));
    }
  }
  return true;
}

GameObject* ObjectTreeReader::BuildAt(const Json& json, Transform* parent, std::string_view defaultName, int depth) {
  if (!json.is_object()) return Fatal("expected an object, found " + JsonKind(json));
  // The top object has depth 0, so depths 0 to 63 are built and depth 64 is refused.
  if (depth >= kMaxDepth) return Fatal("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
  if (!CheckShape(json)) return nullptr;

  const bool isInstance = json.contains("prefab");
  GameObject* object = nullptr;
  if (isInstance) {
    object = MakeInstance(json, parent);
    if (object == nullptr) return nullptr;
  } else {
    std::string name(defaultName);
    if (name.empty() && json.contains("id")) name = json["id"].get<std::string>();
    object = &scene_.CreateObject(name.empty() ? "GameObject" : std::move(name));
    if (parent != nullptr) object->transform().SetParent(parent, false);
  }

  if (json.contains("id")) {
    const std::string& id = json["id"].get_ref<const std::string&>();
    auto step = Enter("id");
    // try_emplace keeps the first entry on a duplicate, so `it` still holds the place where the id
    // was first used.
    auto [it, added] = ids_.try_emplace(id, IdEntry{object, JsonPath()});
    if (!added) return Fatal("the id " + Quoted(id) + " is already used at " + it->second.where);
  }
  // Queued ahead of its components, overrides and children, so its values are read before theirs.
  pending_.push_back({isInstance ? PendingKind::Instance : PendingKind::Object, &json, pathPieces(), object});
  if (json.contains("parent")) {
    auto step = Enter("parent");
    // The target may come later in the file, so only its id is noted. An entry nested under
    // "children" can have a link too, and then leaves the parent it was built under.
    parentLinks_.push_back({object, json["parent"].get<std::string>(), pathPieces()});
  }

  if (json.contains("components")) {
    auto step = Enter("components");
    if (!BuildComponents(json["components"], *object)) return nullptr;
  }
  // Looked up after the entry's own components are added and queued, so an override can find those
  // too and is applied after their values.
  if (isInstance && json.contains("fields")) {
    auto step = Enter("fields");
    QueueOverrides(json["fields"], *object, "the prefab's root");
  }
  // Resolved before "children" are built, so a path is matched against the prefab's copy and not
  // against objects this entry adds. A path that fails is recorded and the build goes on.
  if (isInstance && json.contains("inside")) {
    auto step = Enter("inside");
    for (const auto& [path, fields] : json["inside"].items()) {
      auto inner = Enter(path);
      std::string problem;
      if (GameObject* target = FindInside(*object, path, problem)) {
        QueueOverrides(fields, *target, Quoted(path));
      } else {
        Fail(problem);
      }
    }
  }
  if (json.contains("children")) {
    auto step = Enter("children");
    const Json& children = json["children"];
    for (size_t i = 0; i < children.size(); ++i) {
      auto inner = Enter(i);
      if (BuildAt(children[i], &object->transform(), {}, depth + 1) == nullptr) return nullptr;
    }
  }
  return object;
}

// The copy is made at once because BuildAt needs its components and inner objects as targets for
// overrides. With no parent, the scene has to be passed instead.
GameObject* ObjectTreeReader::MakeInstance(const Json& json, Transform* parent) {
  auto step = Enter("prefab");
  if (!World::TryCurrent()) return Fatal("prefab instances can only be made while a World exists");
  std::string error;
  std::shared_ptr<Prefab> prefab = assets_.LoadPrefab(json["prefab"].get_ref<const std::string&>(), error);
  if (!prefab) return Fatal("the prefab cannot be loaded: " + error);

  World& world = World::Current();
  if (parent != nullptr) return &world.Instantiate(prefab->root(), parent);
  return &world.Instantiate(prefab->root(), scene_);
}

// Returns false for a malformed entry, which stops the file. A Transform or an unknown type is
// only recorded, and since it gets no Pending item its values are never read.
bool ObjectTreeReader::BuildComponents(const Json& list, GameObject& object) {
  for (size_t i = 0; i < list.size(); ++i) {
    auto step = Enter(i);
    const Json& entry = list[i];
    if (!entry.is_object()) return Refuse("expected a component {\"type\": ...}, found " + JsonKind(entry));
    if (!entry.contains("type") || !entry["type"].is_string()) {
      return Refuse("a component needs a \"type\" that names its class");
    }
    if (entry.contains("fields") && !entry["fields"].is_object()) {
      auto inner = Enter("fields");
      return Refuse("expected an object of field values, found " + JsonKind(entry["fields"]));
    }
    const std::string& typeName = entry["type"].get_ref<const std::string&>();
    auto inner = Enter("type");
    if (typeName == Transform::TypeName) {
      Fail("the Transform is not listed: use the object's position, rotation and scale");
      continue;
    }
    const ComponentType* type = assets_.types().FindComponent(typeName);
    if (type == nullptr) {
      Fail("unknown component type " + Quoted(typeName));
      continue;
    }
    Component* component = object.AddComponent(*type);
    std::vector<std::string> path = pathPieces();
    path.pop_back();  // the entry, not its "type"
    pending_.push_back({PendingKind::Component, &entry, std::move(path), &object, component});
  }
  return true;
}

// Targets the first component with the type name, so a second one of the same type cannot be
// reached. The Transform counts as not there, which keeps its fields from being overridden.
void ObjectTreeReader::QueueOverrides(const Json& fields, GameObject& object, std::string_view shownAs) {
  for (const auto& [typeName, overrides] : fields.items()) {
    auto step = Enter(typeName);
    Component* target = nullptr;
    for (const auto& component : object.components()) {
      if (component->type().name == typeName) {
        target = component.get();
        break;
      }
    }
    if (target == nullptr || target == &object.transform()) {
      Fail(std::string(shownAs) + " has no " + typeName + " component");
      continue;
    }
    pending_.push_back({PendingKind::Override, &overrides, pathPieces(), &object, target});
  }
}

// Links are applied in file order, and each check sees the moves made before it. If A names B and
// B names A, A goes under B first; A is then a child of B, so the second link is reported and B
// stays where it was.
void ObjectTreeReader::FinishBuilding() {
  for (const ParentLink& link : parentLinks_) {
    auto resume = ResumeAt(link.path);
    GameObject* parent = FindObject(link.parentId);
    if (parent == nullptr) {
      Fail("no object with id " + Quoted(link.parentId) + " in this file");
    } else if (parent->transform().IsChildOf(link.object->transform())) {
      Fail(Quoted(link.parentId) + " is this object or one of its children");
    } else {
      // Local values stay: the file gives every placement relative to the parent.
      link.object->transform().SetParent(&parent->transform(), false);
    }
  }
  parentLinks_.clear();
}

// Knows only the ids given in this file: the root of a prefab copy is found through its entry's
// id, the objects inside the copy are not. Complete once the last Build has returned.
GameObject* ObjectTreeReader::FindObject(std::string_view id) {
  auto it = ids_.find(std::string(id));
  return it == ids_.end() ? nullptr : it->second.object;
}

// ---- phase 2 -------------------------------------------------------------------------------

void ObjectTreeReader::ReadValues() {
  for (const Pending& item : pending_) {
    auto resume = ResumeAt(item.path);
    switch (item.kind) {
      case PendingKind::Object:
      case PendingKind::Instance: ReadObject(item); break;
      case PendingKind::Component: ReadComponent(item); break;
      case PendingKind::Override:
        // Here the JSON is the map of field values itself, while a Component item points at the
        // whole entry with its "type" and "fields".
        ReadFields(item.component->type().fields, *item.json, static_cast<Object*>(item.component), *this);
        break;
    }
  }
}

// Each value is read into a local and set only when its codec succeeds, so a bad one leaves what
// was there: the initial state of a new object, or the prefab's value in a copy.
void ObjectTreeReader::ReadObject(const Pending& item) {
  GameObject& object = *item.object;
  Transform& transform = object.transform();
  for (const auto& [key, value] : item.json->items()) {
    auto step = Enter(key);
    if (key == "name") {
      std::string name;
      if (FieldCodec<std::string>::Read(value, name, *this)) object.SetName(std::move(name));
    } else if (key == "tag") {
      std::string tag;
      if (FieldCodec<std::string>::Read(value, tag, *this)) object.SetTag(tag.empty() ? "Untagged" : std::move(tag));
    } else if (key == "layer") {
      int layer = 0;
      if (!FieldCodec<int>::Read(value, layer, *this)) continue;
      if (layer < 0 || layer > 31) {
        Fail("layer " + std::to_string(layer) + " is outside 0..31");
        continue;
      }
      object.SetLayer(layer);
    } else if (key == "active") {
      bool active = true;
      if (FieldCodec<bool>::Read(value, active, *this)) object.SetActive(active);
    } else if (key == "position") {
      glm::vec3 position(0.f);
      if (FieldCodec<glm::vec3>::Read(value, position, *this)) transform.SetLocalPosition(position);
    } else if (key == "rotation") {
      // glm takes w first, so this is the identity rotation.
      glm::quat rotation(1.f, 0.f, 0.f, 0.f);
      if (FieldCodec<glm::quat>::Read(value, rotation, *this)) transform.SetLocalRotation(rotation);
    } else if (key == "scale") {
      glm::vec3 scale(1.f);
      if (FieldCodec<glm::vec3>::Read(value, scale, *this)) transform.SetLocalScale(scale);
    } else if ((key == "fields" || key == "inside") && item.kind == PendingKind::Object) {
      Fail("\"" + key + "\" overrides a prefab instance's fields; a component's own fields go in its entry");
    } else if (key != "id" && key != "parent" && key != "components" && key != "children" && key != "prefab" &&
               key != "fields" && key != "inside") {
      Fail("unknown key (an object has " + std::string(kObjectKeys) + ")");
    }
  }
}

void ObjectTreeReader::ReadComponent(const Pending& item) {
  Component& component = *item.component;
  for (const auto& [key, value] : item.json->items()) {
    auto step = Enter(key);
    if (key == "enabled") {
      bool enabled = true;
      if (FieldCodec<bool>::Read(value, enabled, *this)) component.SetEnabled(enabled);
    } else if (key == "fields") {
      ReadFields(component.type().fields, value, static_cast<Object*>(&component), *this);
    } else if (key != "type") {
      Fail("unknown key (a component has type, enabled, fields)");
    }
  }
}

}  // namespace engine
