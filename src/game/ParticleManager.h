#pragma once
// ParticleManager: the game's particle bursts. `_metalHit` sparks where a ball hits the shield
// (removed after 2 s); `_collisionParticle` bursts 2 units above the cannon's body when it crashes
// into an invader (removed after 3 s). Both are templates whose particle systems play on awake.

#include "core/SingletonBehaviour.h"
#include "engine/data/Describe.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class ParticleManager : public SingletonBehaviour<ParticleManager> {
 public:
  static constexpr std::string_view TypeName = "ParticleManager";
  static void Describe(engine::FieldTable& f) {
    f.Add("_metalHit", &ParticleManager::_metalHit).Add("_collisionParticle", &ParticleManager::_collisionParticle);
  }

  void SpawnHitParticle(engine::Transform& _object);
  void SpawnCollisionParticle(engine::Transform& _object);

  engine::Ref<engine::GameObject> _metalHit;
  engine::Ref<engine::GameObject> _collisionParticle;

 private:
  void Spawn(const engine::GameObject* particle, const glm::vec3& position, float lifetime);
  engine::StagedRoutine DestroyLater(engine::Ref<engine::GameObject> object, float seconds);
};

}  // namespace nalo
