/*
 * Counts down the hits the runner can survive and brings it to one of two end states, dead or won,
 * after which damage is ignored. Creation sets the count, TakeDamage spends it and on the fatal
 * hit starts the ragdoll routine, and a successful finish counts as won unless the runner has
 * already died.
 */
#include "runner/RunnerPlayer.h"

#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "kit/RunnerAnimator.h"
#include "shop/IdleUpgrades.h"

namespace nalo {

void RunnerPlayer::Describe(engine::FieldTable& f) {
  f.Add("hitsSurvived", &RunnerPlayer::hitsSurvived)
      .Add("ragdoll", &RunnerPlayer::ragdoll)
      .Add("deathPush", &RunnerPlayer::deathPush)
      .Add("model", &RunnerPlayer::model)
      .Add("shieldBubble", &RunnerPlayer::shieldBubble);
}

void RunnerPlayer::OnCreate() {
  DamageablePlayer::OnCreate();
  // With hitsSurvived 1 and Health level 2, three hits pulse the model and the fourth kills.
  hitsLeft_ = hitsSurvived + IdleUpgrades::Level(IdleUpgradeType::Health);
  if (shieldBubble) shieldBubble->SetActive(false);
}

void RunnerPlayer::TakeDamage(float damage) {
  if (dead_ || won_ || shielded_) return;
  if (hitsLeft_ > 0) {
    --hitsLeft_;
    if (model) {
      engine::Transform& body = model->transform();
      // Ends a pulse still running, so the new one doesn't take a half-grown scale as its starting
      // point and return to it.
      engine::Tweens::CompleteTarget(body);
      engine::Tweens::Scale(body, 1.25f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
    }
    return;
  }
  // Set before the base class handles the death, so damage arriving during that call stops at the
  // guard above.
  dead_ = true;
  // Its own body leaves the physics, so the ragdoll's parts fall free of it.
  if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
  DamageablePlayer::TakeDamage(damage);
  StartRoutine(FallRoutine());
}

void RunnerPlayer::SetShielded(bool shielded) {
  shielded_ = shielded;
  if (shieldBubble) shieldBubble->SetActive(shielded);
}

void RunnerPlayer::OnLevelFinished(bool success) {
  if (!success || dead_) return;
  won_ = true;
  if (RunnerAnimator* animator = GetComponent<RunnerAnimator>()) animator->SetJump(true);
}

engine::StagedRoutine RunnerPlayer::FallRoutine() {
  co_await engine::WaitSeconds(kRagdollDelay);
  if (Ragdoll* body = ragdoll.Get()) {
    body->Open();
    body->ApplyForceAllParts(deathPush);
  }
}

}  // namespace nalo
