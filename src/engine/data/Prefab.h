#pragma once
// Prefab: an object template read from assets/prefabs/*.prefab.json (or resources/). It holds
// one object tree in a scene that never goes live, so the template's hooks never run; copies
// are made with World::Current().Instantiate(prefab.root(), ...), and a Ref field that names a
// prefab ({"prefab": "prefabs/Ball.prefab.json"}) points at its root. The asset database keeps
// every prefab it loaded for the rest of the run, so such Refs stay valid.

#include "engine/data/Asset.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string_view>

namespace engine {

class Prefab final : public Asset {
 public:
  static constexpr std::string_view TypeName = "Prefab";

  Prefab();
  ~Prefab() override;

  // The template's top object. A loaded prefab always has one.
  [[nodiscard]] GameObject& root() const;
  [[nodiscard]] Scene& scene() const { return *scene_; }

 private:
  friend class AssetLoader;
  std::unique_ptr<Scene> scene_;
};

}  // namespace engine
