#include "game/FireSystem.h"

#include "lifecycle/GameManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/Time.h"
#include "game/AnimationController.h"
#include "game/BallSpawn.h"
#include "game/GameFeedback.h"
#include "game/InputChange.h"
#include "game/StateManager.h"

namespace nalo {

void FireSystem::OnUpdate() {
  if (StateManager::Is(States::Idle)) TriggerFire();
}

void FireSystem::TriggerFire() {
  if (!engine::Input::State().pointerUp()) return;
  // A tap on the main menu's other buttons (settings, gallery, shop) must not set the cannon off
  // under the menu: with a level lifecycle in the scene, only the release that started the level
  // does (the start button's click runs before this update).
  if (const GameManager* manager = GameManager::Instance(); manager != nullptr && !manager->IsGamePlaying()) return;
  if (AnimationController* animation = AnimationController::Instance()) animation->ActivateFireAnimation();
  if (InputChange* input = InputChange::Instance()) input->ChangeState(States::Play);
}

void FireSystem::FireInput() {
  ballspawn::CountBall();
  const glm::vec3 at = shootPoint ? shootPoint->position() : transform().position();
  engine::GameObject* ball =
      ballspawn::CreateBall(_fireData.get(), at, "FireSystem on '" + gameObject().name() + "'", missingBallReported_);
  if (ball == nullptr) return;
  ballspawn::ListBall(*ball);
  GameFeedback::Notify(FeedbackEvent::Fire);
  if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
    const float dt = engine::Time::deltaTime();
    const glm::vec3 v = body->velocity();
    body->SetVelocity({v.x * dt, v.y * dt, ballspawn::kShotSpeedPerStep * dt});
  }
}

}  // namespace nalo
