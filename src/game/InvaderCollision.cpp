/*
 * Turns a contact into a lost level after a short wait. Each step after the wait depends on its
 * own singletons and is skipped when they are absent, so a scene lacking some effects still goes
 * on to the Lose state and the failure report.
 */
#include "game/InvaderCollision.h"

#include "lifecycle/GameManager.h"
#include "game/AnimationController.h"
#include "game/LoseRotate.h"
#include "game/MeshData.h"
#include "game/ParticleManager.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"

namespace nalo {

void InvaderCollision::CollisionFail() { StartRoutine(FailAfterDelay()); }

engine::StagedRoutine InvaderCollision::FailAfterDelay() {
  co_await engine::WaitSeconds(kFailDelay);
  // Looked up after the wait, so these are the instances that exist then, not at the touch.
  LoseRotate* effects = LoseRotate::Instance();
  MeshData* mesh = MeshData::Instance();
  if (effects != nullptr) effects->TweenCannon();
  if (effects != nullptr && mesh != nullptr && mesh->rotateObject) effects->RotateCannon(*mesh->rotateObject);
  if (ShieldController* shield = ShieldController::Instance()) shield->DisableCollider();
  if (ParticleManager* particles = ParticleManager::Instance(); particles != nullptr && mesh != nullptr && mesh->playerMesh) {
    particles->SpawnCollisionParticle(*mesh->playerMesh);
  }
  if (AnimationController* animation = AnimationController::Instance()) animation->StopAnimations();
  // Set before the report, so whatever FailLevel runs already finds Lose.
  ChangeState(States::Lose);
  CallLose();
}

void InvaderCollision::ChangeState(States _state) {
  if (StateManager* state = StateManager::Instance()) state->_state = _state;
}

void InvaderCollision::CallLose() {
  if (GameManager* manager = GameManager::Instance()) manager->FailLevel(0.f);
}

}  // namespace nalo
