/*
 * Instantiates a copy of a particle template in the current world and starts a routine that
 * destroys it after its lifetime. Both public calls share that path and differ in template, offset
 * and lifetime.
 */
#include "game/ParticleManager.h"

#include "engine/scene/World.h"

#include <glm/gtc/quaternion.hpp>

namespace nalo {

namespace {

constexpr float kHitLifetime = 2.f;
constexpr float kCollisionLifetime = 3.f;
constexpr float kCollisionRise = 2.f;

}  // namespace

void ParticleManager::SpawnHitParticle(engine::Transform& _object) {
  Spawn(_metalHit.Get(), _object.position(), kHitLifetime);
}

void ParticleManager::SpawnCollisionParticle(engine::Transform& _object) {
  Spawn(_collisionParticle.Get(), _object.position() + glm::vec3(0.f, kCollisionRise, 0.f), kCollisionLifetime);
}

void ParticleManager::Spawn(const engine::GameObject* particle, const glm::vec3& position, float lifetime) {
  // An unset template makes the call do nothing.
  if (particle == nullptr) return;
  engine::GameObject& copy = engine::World::Current().Instantiate(*particle, position, glm::quat(1.f, 0.f, 0.f, 0.f));
  StartRoutine(DestroyLater(engine::Ref<engine::GameObject>(copy), lifetime));
}

engine::StagedRoutine ParticleManager::DestroyLater(engine::Ref<engine::GameObject> object, float seconds) {
  co_await engine::WaitSeconds(seconds);
  // The copy may have been destroyed during the wait, so the reference is tested again.
  if (object) engine::World::Current().Destroy(*object);
}

}  // namespace nalo
