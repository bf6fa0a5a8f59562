#pragma once
// MeshOutput: slot 0 takes mesh parts; the output is a scene object under the generator's
// object that draws them (one material slot per part, or per material when `combine` is set)
// and, with a mesh collider, collides with their surface. The object is made on the first
// build, kept across rebuilds, and destroyed with the module.

#include "engine/data/EnumNames.h"
#include "engine/scene/Ref.h"
#include "engine/splines/GeneratorModule.h"

#include <array>
#include <memory>
#include <string_view>

namespace engine {

class GameObject;
class Mesh;

enum class MeshColliderMode { None, Mesh };

class MeshOutput final : public GeneratorModule {
 public:
  ~MeshOutput() override;
  MeshColliderMode collider = MeshColliderMode::None;
  bool combine = false;  // parts that share a material become one sub-mesh
  bool isStatic = false;
  int layer = 0;

  [[nodiscard]] std::string_view kind() const override { return "MeshOutput"; }
  [[nodiscard]] int inputSlotCount() const override { return 1; }
  // Made on demand, so that other objects (a road part's end objects) can be put under it.
  [[nodiscard]] GameObject& outputObject();
  [[nodiscard]] const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  [[nodiscard]] GameObject* madeObject() const override { return object_.Get(); }

 protected:
  void Build() override;

 private:
  Ref<GameObject> object_;
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
