/*
 * Turns one trigger entry into a payout, an optional effect and the removal of the pick-up, in
 * that order, with collected_ as the latch that turns away further entries.
 */
#include "kit/AddGoldOnCollision.h"

#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "kit/KitNames.h"
#include "ui/UIModule.h"

namespace nalo {

void AddGoldOnCollision::Describe(engine::FieldTable& f) {
  f.Add("coinCount", &AddGoldOnCollision::coinCount)
      .Add("collectEffect", &AddGoldOnCollision::collectEffect)
      .Add("amount", &AddGoldOnCollision::amount);
}

void AddGoldOnCollision::OnTriggerEnter(engine::Collider& other) {
  if (collected_ || !other.gameObject().CompareTag(Tags::PLAYER)) return;
  collected_ = true;
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the coins start from (0, 0) on the screen; the gold is paid all the
  // same.
  const glm::vec3 screen = camera != nullptr ? camera->WorldToScreenPoint(other.transform().position()) : glm::vec3(0.f);
  UIModule::GainCoins(amount, {screen.x, screen.y}, coinCount.Value(), kCoinSpread);
  engine::World& world = engine::World::Current();
  if (const engine::GameObject* effect = collectEffect.Get()) {
    // The copy stands where the pick-up is but keeps the template's own rotation.
    world.Instantiate(*effect, transform().position(), effect->transform().rotation());
  }
  world.Destroy(gameObject());
}

}  // namespace nalo
