/*
 * Lists the editable component fields of a level entry with the values in force, and builds the
 * change that writes a value into the document. Each row carries the pointer where the document
 * holds, or would hold, its value; a written value wins over the one read from a component. For a
 * prefab those components are the prefab's own, while for components listed in the entry they are
 * blank ones kept in a scratch scene. SetChange accepts such a pointer even when the objects above
 * it do not exist yet.
 */
#include "editor/FieldRows.h"

#include "editor/CommandStack.h"
#include "engine/data/AssetDatabase.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace nalo::editor {
namespace {

// The result points into the document, so it must not be kept across an edit. The contains test
// comes first because a const document may not be indexed by a path it lacks.
const Document* Find(const Document& document, const Pointer& at) {
  return document.contains(at) ? &document[at] : nullptr;
}

void AddRows(const engine::Component& component, const Document& document, const Pointer& fieldsAt,
             ComponentRows& rows) {
  const engine::FieldTable& table = component.type().fields;
  for (const auto& field : table.fields()) {
    FieldRow row{.name = field->name(), .kind = field->kind(), .choices = field->choices(), .at = fieldsAt / field->name()};
    // The path need not exist, not even its parents; the row then shows the component's own value.
    if (const Document* written = Find(document, row.at)) {
      row.value = *written;
      row.written = true;
    } else {
      row.value = Document(field->Write(static_cast<const engine::Object*>(&component)));
    }
    rows.fields.push_back(std::move(row));
  }
}

// Components a designer can change: the Transform is the entry's position, rotation and scale.
template <class Visit>
void ForEachEditable(const engine::GameObject& object, Visit visit) {
  std::vector<std::string> seen;
  for (const auto& component : object.components()) {
    if (component.get() == &object.transform()) continue;
    const std::string& type = component->type().name;
    // Overrides reach the first component of a class (as the loader applies them).
    if (std::find(seen.begin(), seen.end(), type) != seen.end()) continue;
    seen.push_back(type);
    visit(*component);
  }
}

// Walks the children depth first, building paths from object names below the prefab's root: a
// child Arm holding Hand gives "Arm", then "Arm/Hand".
void AddInside(const engine::Transform& at, const std::string& path, const Document& document, const Pointer& entry,
               std::vector<ComponentRows>& out) {
  for (int i = 0; i < at.childCount(); ++i) {
    const engine::Transform& child = at.GetChild(i);
    const std::string childPath = (path.empty() ? "" : path + "/") + child.gameObject().name();
    ForEachEditable(child.gameObject(), [&](const engine::Component& component) {
      ComponentRows rows{.type = component.type().name, .objectPath = childPath};
      // The path is added as a single pointer step, so "Arm/Hand" is one key under "inside" and
      // its slash does not open another level.
      AddRows(component, document, entry / "inside" / childPath / component.type().name, rows);
      out.push_back(std::move(rows));
    });
    AddInside(child, childPath, document, entry, out);
  }
}

}  // namespace

// The scratch scene holds the objects whose components defaults_ points to, so it has to live as
// long as that cache.
FieldRows::FieldRows() : scratch_(std::make_unique<engine::Scene>("editor defaults", -1)) {}
FieldRows::~FieldRows() = default;

const engine::Component* FieldRows::Defaults(const std::string& type) {
  if (auto it = defaults_.find(type); it != defaults_.end()) return it->second;
  const engine::ComponentType* registered = engine::AssetDatabase::Current().types().FindComponent(type);
  const engine::Component* component = nullptr;
  if (registered != nullptr) component = scratch_->CreateObject(type).AddComponent(*registered);
  // Unknown types are cached too, as null, so each name is looked up once.
  defaults_[type] = component;
  return component;
}

std::vector<ComponentRows> FieldRows::Of(const LevelDocument& level, size_t index) {
  std::vector<ComponentRows> out;
  // An index past the end throws here. An entry that is not an object, or whose prefab fails to
  // load, gives an empty list instead.
  const Document& entry = level.objects().at(index);
  const Pointer entryAt = Pointer("/objects") / index;
  if (!entry.is_object()) return out;
  if (entry.contains("prefab") && entry["prefab"].is_string()) {
    std::string error;
    std::shared_ptr<engine::Prefab> prefab = engine::AssetDatabase::Current().LoadPrefab(entry["prefab"].get<std::string>(), error);
    if (!prefab) return out;
    ForEachEditable(prefab->root(), [&](const engine::Component& component) {
      ComponentRows rows{.type = component.type().name};
      AddRows(component, level.json(), entryAt / "fields" / component.type().name, rows);
      out.push_back(std::move(rows));
    });
    AddInside(prefab->root().transform(), "", level.json(), entryAt, out);
  }
  if (entry.contains("components") && entry["components"].is_array()) {
    const Document& components = entry["components"];
    for (size_t i = 0; i < components.size(); ++i) {
      // Skipped elements still count in i, so the pointers below match positions in the document's
      // array.
      if (!components[i].is_object() || !components[i].contains("type") || !components[i]["type"].is_string()) continue;
      const std::string type = components[i]["type"].get<std::string>();
      const engine::Component* defaults = Defaults(type);
      if (defaults == nullptr) continue;
      ComponentRows rows{.type = type};
      AddRows(*defaults, level.json(), entryAt / "components" / i / "fields", rows);
      out.push_back(std::move(rows));
    }
  }
  return out;
}

Change SetChange(const Document& document, const Pointer& at, Document value) {
  // The first missing step gets the whole nested value.
  Pointer missing = at;
  while (!missing.parent_pointer().empty() && !document.contains(missing.parent_pointer())) missing = missing.parent_pointer();
  // Take hp = 5 at /objects/3/fields/Foo/hp where only /objects/3 exists: missing climbs to
  // /objects/3/fields, and the loop wraps the value as {"hp": 5}, then {"Foo": {"hp": 5}}. One
  // change then adds it all.
  if (missing != at) {
    Document nested = std::move(value);
    for (Pointer step = at; step != missing; step = step.parent_pointer()) {
      // Each holder made is an object, so an array on the path must already exist.
      Document holder = Document::object();
      holder[step.back()] = std::move(nested);
      nested = std::move(holder);
    }
    return Change{.at = missing, .before = std::nullopt, .after = std::move(nested)};
  }
  // Here the parent exists; an empty before marks a key that is new, as opposed to one whose value
  // is replaced.
  std::optional<Document> before;
  if (document.contains(at)) before = document[at];
  return Change{.at = at, .before = std::move(before), .after = std::move(value)};
}

}  // namespace nalo::editor
