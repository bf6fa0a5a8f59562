/*
 * Takes the gun's base damage from the Power upgrade at start, then turns a raycast hit into
 * damage on a ShotTarget, using the crowd's size at that moment.
 */
#include "runner/RunnerGun.h"

#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "runner/RunnerCrowd.h"
#include "runner/ShotTarget.h"
#include "shop/IdleUpgrades.h"

namespace nalo {

void RunnerGun::Describe(engine::FieldTable& f) { ShootRaycast::Describe(f); }

void RunnerGun::OnStart() { damage = 1.f + static_cast<float>(IdleUpgrades::Level(IdleUpgradeType::Power)); }

float RunnerGun::ShotDamage() const {
  const RunnerCrowd* crowd = GetComponent<RunnerCrowd>();
  // Power level 2 gives a damage of 3; with a crowd of 4 and a factor of 2 one hit deals 3 * 5 * 2
  // = 30.
  const float shooters = 1.f + static_cast<float>(crowd != nullptr ? crowd->Size() : 0);
  return damage * shooters * damageFactor;
}

void RunnerGun::OnRaycastHit(const engine::RaycastHit& hit) {
  if (hit.collider == nullptr) return;
  if (ShotTarget* target = hit.collider->gameObject().GetComponentInParent<ShotTarget>()) target->TakeDamage(ShotDamage());
}

}  // namespace nalo
