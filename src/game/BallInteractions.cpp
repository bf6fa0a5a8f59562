/*
 * Routes a ball's contacts by what it touched, and ends the level when the last ball goes. Both
 * ways out of play pass through LeavePlay, which shortens the ball list before CheckWin or
 * CheckLose looks at it. The outcome is then written to StateManager, reported to GameManager and
 * followed by EndPlay.
 */
#include "game/BallInteractions.h"

#include "lifecycle/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "game/AnimationController.h"
#include "game/BallLimiter.h"
#include "game/LevelScore.h"
#include "game/BallSpawn.h"
#include "game/ColorSelection.h"
#include "game/GameFeedback.h"
#include "game/GameInterfaces.h"
#include "game/LoseRotate.h"
#include "game/ParticleManager.h"
#include "game/ScoreBehaviour.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"

namespace nalo {

namespace {

// A missing ColorSelection counts as an empty list, so the outcome then rests on the cannon's
// state alone.
bool NoBallLeft() {
  const ColorSelection* selection = ColorSelection::Instance();
  return selection == nullptr || selection->balls.empty();
}

void EndPlay() {
  if (ShieldController* shield = ShieldController::Instance()) shield->DisableCollider();
  if (AnimationController* animation = AnimationController::Instance()) animation->StopAnimations();
}

}  // namespace

void BallInteractions::OnCollisionEnter(const engine::Collision& collision) {
  if (leftPlay_) return;
  engine::GameObject& other = collision.gameObject();
  // There is no return here: an object that is also a score block or tagged as the shield gets
  // that handling too.
  if (auto* invader = other.GetComponent<IInteractable>()) invader->InvaderInteract();
  if (auto* score = other.GetComponent<ScoreBehaviour>()) {
    score->DestroyCollided();
    if (LeavePlay()) CheckWin();
    return;
  }
  if (other.CompareTag(kShieldTag)) {
    if (ParticleManager* particles = ParticleManager::Instance()) particles->SpawnHitParticle(transform());
    if (auto* body = GetComponent<engine::Rigidbody>()) {
      const glm::vec3 v = body->velocity();
      // Sideways and vertical speed are kept and only z is replaced. With a step of 0.02 s the
      // forward speed is 1250 * 0.02 = 25 units per second.
      body->SetVelocity({v.x, v.y, ballspawn::kShotSpeedPerStep * engine::Time::deltaTime()});
    }
    if (LoseRotate* effects = LoseRotate::Instance()) effects->TweenCannon();
    GameFeedback::Notify(FeedbackEvent::ShieldHit);
  }
}

void BallInteractions::OnTriggerEnter(engine::Collider& other) {
  if (leftPlay_ || !other.gameObject().CompareTag(kKillZoneTag)) return;
  if (!LeavePlay()) return;
  if (BallLimiter* limiter = BallLimiter::Instance()) limiter->ballCount -= 1;
  // Outside Play the ball is still removed and uncounted, but it can no longer change the outcome.
  if (!StateManager::Is(States::Play)) return;
  // The two tests need different cannon states, Move to lose and Hold to win, so one unchanged
  // cannon state cannot satisfy both.
  CheckLose();
  CheckWin();
}

bool BallInteractions::LeavePlay() {
  if (leftPlay_) return false;
  leftPlay_ = true;
  // The ball must leave the list before the tests run, since destruction waits for the frame's end
  // and the ball would otherwise still count as in play.
  if (ColorSelection* selection = ColorSelection::Instance()) selection->RemoveBall(gameObject());
  engine::World::Current().Destroy(gameObject());
  return true;
}

void BallInteractions::CheckWin() {
  StateManager* state = StateManager::Instance();
  if (state == nullptr || !NoBallLeft() || state->_cannonStates != CannonStates::Hold) return;
  state->_state = States::Win;
  LevelScore::SubmitWonLevel();
  if (GameManager* manager = GameManager::Instance()) manager->CompleteLevel(2.f);
  EndPlay();
}

void BallInteractions::CheckLose() {
  StateManager* state = StateManager::Instance();
  if (state == nullptr || !NoBallLeft() || state->_cannonStates != CannonStates::Move) return;
  state->_state = States::Lose;
  if (GameManager* manager = GameManager::Instance()) manager->FailLevel(0.f);
  EndPlay();
}

}  // namespace nalo
