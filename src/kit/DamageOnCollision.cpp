/*
 * Passes a trigger entry on as a fixed hit, then sees to the effect and its own removal. An entry
 * without an IDamageable stops before all of that, so it neither spawns the effect nor uses up the
 * obstacle.
 */
#include "kit/DamageOnCollision.h"

#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "kit/Damage.h"

namespace nalo {

void DamageOnCollision::Describe(engine::FieldTable& f) {
  f.Add("destroySelf", &DamageOnCollision::destroySelf)
      .Add("effectTemplate", &DamageOnCollision::effectTemplate)
      .Add("effectContainer", &DamageOnCollision::effectContainer);
}

void DamageOnCollision::OnTriggerEnter(engine::Collider& other) {
  IDamageable* damageable = other.gameObject().GetComponent<IDamageable>();
  if (damageable == nullptr) return;
  damageable->TakeDamage(1.f);
  engine::World& world = engine::World::Current();
  if (const engine::GameObject* effect = effectTemplate.Get()) {
    // With no container set, the copy is given a null parent.
    world.Instantiate(*effect, effectContainer ? &effectContainer->transform() : nullptr);
  }
  if (destroySelf) world.Destroy(gameObject());
}

}  // namespace nalo
