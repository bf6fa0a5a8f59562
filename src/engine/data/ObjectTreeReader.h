#pragma once
// ObjectTreeReader: builds the object trees of scene and prefab files, in two phases.
//
//   1. Build: every object and component is created (prefab instances are copied in), ids are
//      recorded, and the shape of the file is checked. A shape problem (an object that is not a
//      JSON object, a duplicate id, "components" that is not a list, a prefab that cannot be
//      loaded, ...) stops the file: Build returns null and fatalError() says where and why.
//   2. ReadValues: names, placements and component fields are read. References find their
//      objects by id wherever they are in the file, since all objects exist by now. A problem
//      here (unknown key or field, wrong value, dangling reference) is recorded, the value is
//      skipped, and LogProblems writes one line for each.
//
// The scene being built is not live, so no hook runs while it is read.

#include "engine/data/FieldCodec.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetDatabase;

// A ReadContext whose prefab and asset references load through an asset database.
class AssetReadContext : public ReadContext {
 public:
  AssetReadContext(std::string shownAs, AssetDatabase& assets) : ReadContext(std::move(shownAs)), assets_(assets) {}

  GameObject* LoadPrefab(std::string_view path, std::string& error) override;
  std::shared_ptr<Asset> LoadAsset(std::string_view path, std::string& error) override;

  // Writes each recorded problem as one Log::Error line.
  void LogProblems() const;

 protected:
  AssetDatabase& assets_;
};

class ObjectTreeReader final : public AssetReadContext {
 public:
  // Objects deeper than this in one file are refused: trees are walked recursively.
  static constexpr int kMaxDepth = 64;

  ObjectTreeReader(std::string shownAs, Scene& scene, AssetDatabase& assets);

  // Phase 1 for one object and its tree, at the context's current JSON path. An object without
  // a "name" is named `defaultName` (a prefab's root: the prefab's name), else its id, else
  // "GameObject"; an instance keeps the name of the prefab's root.
  GameObject* Build(const Json& object, Transform* parent, std::string_view defaultName = {});
  // Ends phase 1 once every top-level object is built: places objects under the objects their
  // "parent" names.
  void FinishBuilding();
  [[nodiscard]] const std::string& fatalError() const { return fatal_; }

  // Phase 2.
  void ReadValues();

  GameObject* FindObject(std::string_view id) override;

 private:
  enum class PendingKind { Object, Instance, Component, Override };
  struct Pending {
    PendingKind kind;
    const Json* json;
    std::vector<std::string> path;
    GameObject* object = nullptr;
    Component* component = nullptr;
  };
  struct ParentLink {
    GameObject* object;
    std::string parentId;
    std::vector<std::string> path;
  };
  struct IdEntry {
    GameObject* object;
    std::string where;
  };

  GameObject* BuildAt(const Json& json, Transform* parent, std::string_view defaultName, int depth);
  bool CheckShape(const Json& json);
  GameObject* MakeInstance(const Json& json, Transform* parent);
  bool BuildComponents(const Json& list, GameObject& object);
  bool CheckOverrideShape(const Json& fields);
  // `shownAs` names the object in messages ("the prefab's root", "'Score Stack'").
  void QueueOverrides(const Json& fields, GameObject& object, std::string_view shownAs);
  GameObject* Fatal(std::string_view problem);
  bool Refuse(std::string_view problem);
  [[nodiscard]] std::string JsonPath() const;

  void ReadObject(const Pending& item);
  void ReadComponent(const Pending& item);

  Scene& scene_;
  std::string fatal_;
  std::unordered_map<std::string, IdEntry> ids_;
  std::vector<Pending> pending_;
  std::vector<ParentLink> parentLinks_;  // "parent": "<id>", resolved once every object exists
};

}  // namespace engine
