#pragma once
// Sliceable: a mesh object that can be cut in two along a plane. The cut is asked for now and
// done on a later frame; the callback then receives the result. Each half becomes an object of
// its own beside the original (same parent and placement), drawn with the original's materials
// plus `capMaterial` over the cut, with a physics body and a box collider around it; the
// original is switched off. A skinned mesh is cut as it is drawn now (its blend shapes applied).
//
// A sliceable declines a cut with the id of a cut it already took (the halves inherit the id),
// so one stroke of a blade cuts each piece once: the result then reports `sliced` false.
// Ids come from NewSliceId().
//
//   {"type": "Sliceable", "fields": {"capMaterial": {"asset": "materials/Flesh.asset.json"}}}

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/slicing/MeshSlicer.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

struct SliceResult {
  bool sliced = false;
  Ref<GameObject> positiveObject;  // the half on the side the plane's normal points to
  Ref<GameObject> negativeObject;
};

// A new id for every cut, never 0 (0 means none).
[[nodiscard]] int NewSliceId();

class Sliceable : public Component {
 public:
  static constexpr std::string_view TypeName = "Sliceable";
  static void Describe(FieldTable& f);
  using Callback = std::function<void(const SliceResult&)>;

  std::shared_ptr<Material> capMaterial;  // null: the first material
  float halfMass = 1.f;                   // mass of each half's body

  // Plane in world space: dot(normal, p) == distance. The callback runs on a later frame,
  // with `sliced` false when the cut was declined or the plane misses the mesh.
  void SliceAsync(const glm::vec3& normal, float distance, int sliceId, Callback callback);
  [[nodiscard]] bool HasTaken(int sliceId) const;

 protected:
  void OnUpdate() override;

 private:
  struct Pending {
    SlicePlane plane;
    int sliceId = 0;
    Callback callback;
    uint64_t askedInFrame = 0;
  };
  SliceResult Cut(const Pending& job);
  GameObject& MakeHalf(const std::shared_ptr<Mesh>& mesh, const char* suffix, int sliceId);

  std::vector<int> taken_;
  std::vector<Pending> pending_;
};

}  // namespace engine
