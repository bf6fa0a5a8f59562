/*
 * Fires one shot per Execute call: the muzzle flash first, then a ray whose hit goes to the
 * subclass.
 */
#include "kit/ShootRaycast.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace nalo {

void ShootRaycast::Describe(engine::FieldTable& f) {
  f.Add("muzzleTemplate", &ShootRaycast::muzzleTemplate)
      .Add("muzzleContainer", &ShootRaycast::muzzleContainer)
      .Add("directionSource", &ShootRaycast::directionSource)
      .Add("shootingSource", &ShootRaycast::shootingSource)
      .Add("range", &ShootRaycast::range)
      .Add("layerMask", &ShootRaycast::layerMask)
      .Add("damage", &ShootRaycast::damage);
}

void ShootRaycast::Execute() {
  // The flash comes before the checks below, so it shows even when no ray can be cast. Without a
  // container the copy gets no parent.
  if (const engine::GameObject* muzzle = muzzleTemplate.Get()) {
    engine::World::Current().Instantiate(*muzzle, muzzleContainer ? &muzzleContainer->transform() : nullptr);
  }
  // Written as a negated comparison so that a NaN range is turned away along with zero and
  // negative ones.
  if (!shootingSource || !directionSource || !(range > 0.f)) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(shootingSource->transform().position(), directionSource->transform().forward(), hit, range,
                               layerMask)) {
    OnRaycastHit(hit);
  }
}

}  // namespace nalo
