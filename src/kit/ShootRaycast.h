#pragma once
// ShootRaycast: a gun that shoots along a ray. Execute shows the muzzle flash (a copy of
// `muzzleTemplate` under `muzzleContainer`, if set), casts a ray from `shootingSource` along the
// forward direction of `directionSource`, at most `range` long, against `layerMask`, and hands a
// hit to the subclass's OnRaycastHit. A miss, or a range of 0, does nothing more.

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class ShootRaycast : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ShootRaycast";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::GameObject> muzzleTemplate;   // may be empty
  engine::Ref<engine::GameObject> muzzleContainer;
  engine::Ref<engine::GameObject> directionSource;  // its forward is the shot's direction
  engine::Ref<engine::GameObject> shootingSource;   // its position is the shot's origin
  float range = 0.f;                                 // units
  engine::LayerMask layerMask = engine::LayerMask::All();
  float damage = 1.f;  // for subclasses to deal

  void Execute();

 protected:
  ShootRaycast() = default;
  virtual void OnRaycastHit(const engine::RaycastHit& hit) = 0;
};

}  // namespace nalo
