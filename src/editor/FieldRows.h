#pragma once
// What the inspector shows for one entry of a level: every field of every component, through
// the classes' field tables, with the value the level gives it. A value the document writes is
// shown as written; any other is the prefab's (for an instance) or the class's own default,
// written through the same codec, so that what the inspector shows is what `nalo play` reads.
//
// Each row also says where an edit of it goes in the document: an instance's root component
// under "fields", an object inside an instance under "inside" by its path in the prefab, a
// plain object's component in its own entry.

#include "editor/LevelDocument.h"
#include "engine/scene/FieldTable.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace nalo::editor {

struct FieldRow {
  std::string name;
  engine::FieldKind kind = engine::FieldKind::Other;
  std::vector<std::string> choices;  // an enum's names
  Document value;
  bool written = false;  // the document gives this value (else it is the default)
  Pointer at;            // where an edit of it is written
};

struct ComponentRows {
  std::string type;
  std::string objectPath;  // inside an instance: the object's path in the prefab; empty for the entry itself
  std::vector<FieldRow> fields;
};

class FieldRows {
 public:
  FieldRows();
  ~FieldRows();
  FieldRows(const FieldRows&) = delete;
  FieldRows& operator=(const FieldRows&) = delete;

  // The rows of entry `index` of the level's objects. Needs the current AssetDatabase (prefabs
  // and classes); an instance whose prefab cannot be loaded has no rows.
  [[nodiscard]] std::vector<ComponentRows> Of(const LevelDocument& level, size_t index);

 private:
  const engine::Component* Defaults(const std::string& type);

  std::unique_ptr<engine::Scene> scratch_;  // never live: holds one component of each class, at its defaults
  std::unordered_map<std::string, const engine::Component*> defaults_;
};

// A command-ready change: sets `at` to `value`, making the objects above it that are missing
// (so that undoing it leaves the document as it was, without empty objects).
struct Change;
[[nodiscard]] Change SetChange(const Document& document, const Pointer& at, Document value);

}  // namespace nalo::editor
