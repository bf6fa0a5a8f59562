/*
 * Turns ball hits into damage, and the last of them into the invader's death. InvaderInteract
 * recolours, then counts, then pulses; the count decides between a plain hit and the kill, which
 * disables the colliders, starts the delayed shrink, throws a ball and shows the text. The steps
 * share damageCount, the remaining colours and canTween, which the kill clears.
 */
#include "game/InvaderBehaviour.h"

#include "engine/physics/Rigidbody.h"
#include "engine/base/Time.h"
#include "engine/tween/Tweens.h"
#include "game/BallLimiter.h"
#include "game/BallSpawn.h"
#include "game/GameFeedback.h"

namespace nalo {

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kShrinkDelay = 0.25f;
constexpr float kShrinkSeconds = 0.25f;
constexpr float kDeathTextSeconds = 1.f;

}  // namespace

void InvaderBehaviour::Describe(engine::FieldTable& f) {
  f.Add("_fireData", &InvaderBehaviour::_fireData)
      .Add("shootPosition", &InvaderBehaviour::shootPosition)
      .Add("invaderColliders", &InvaderBehaviour::invaderColliders)
      .Add("invaderMeshes", &InvaderBehaviour::invaderMeshes)
      .Add("invaderColors", &InvaderBehaviour::invaderColors)
      .Add("invaderDeathText", &InvaderBehaviour::invaderDeathText)
      .Add("damageCount", &InvaderBehaviour::damageCount)
      .Add("invaderHealth", &InvaderBehaviour::invaderHealth);
}

void InvaderBehaviour::InvaderInteract() {
  DamageColorChange(invaderMeshes);
  // Counting comes before the pulse, because a kill clears canTween and so keeps TweenInvader from
  // scaling a dying invader.
  CalculateInvaderHealth();
  TweenInvader(transform());
}

// Uses up one colour per call; with two colours and three hits, the third hit keeps the second
// colour.
void InvaderBehaviour::DamageColorChange(const std::vector<engine::Ref<engine::MeshRenderer>>& _invaderMeshes) {
  if (invaderColors.empty()) return;
  const std::shared_ptr<engine::Material> color = invaderColors.front();
  for (const auto& mesh : _invaderMeshes) {
    if (mesh) mesh->SetSharedMaterial(color);
  }
  invaderColors.erase(invaderColors.begin());
}

void InvaderBehaviour::CalculateInvaderHealth() {
  damageCount += 1;
  // With invaderHealth 3, hits 1 and 2 return here and hit 3 goes on to the kill.
  if (damageCount < invaderHealth) {
    GameFeedback::Notify(FeedbackEvent::InvaderHit);
    return;
  }
  GameFeedback::Notify(FeedbackEvent::InvaderKill);
  KillInvader();
  CreateCounterBall();
  SpawnDeathText();
}

void InvaderBehaviour::TweenInvader(engine::Transform& _invader) {
  if (!canTween) return;
  const glm::vec3 scale = _invader.localScale();
  // Held as a Ref because the invader may be destroyed before the growth ends; the callback checks
  // it.
  engine::Ref<engine::Transform> invader(_invader);
  engine::Tweens::Scale(_invader, scale * kPulseScale, kPulseSeconds)
      .SetEase(engine::Ease::InSine)
      .OnComplete([invader, scale] {
        if (invader) engine::Tweens::Scale(*invader, scale, kPulseSeconds);
      });
}

void InvaderBehaviour::KillInvader() {
  canTween = false;
  for (const auto& collider : invaderColliders) {
    if (collider) collider->SetEnabled(false);
  }
  StartRoutine(ShrinkAway());
}

engine::StagedRoutine InvaderBehaviour::ShrinkAway() {
  // A pulse from an earlier hit lasts 0.1 + 0.1 = 0.2 s, so it is over before this shrink begins
  // at 0.25 s.
  co_await engine::WaitSeconds(kShrinkDelay);
  engine::Tweens::Scale(transform(), glm::vec3(0.f), kShrinkSeconds);
}

void InvaderBehaviour::CreateCounterBall() {
  const BallLimiter* limiter = BallLimiter::Instance();
  // Checked before the ball is created: at ballCount equal to maxBallCount, or without a limiter,
  // none is thrown.
  if (limiter == nullptr || limiter->ballCount >= limiter->maxBallCount) return;
  const glm::vec3 at = shootPosition ? shootPosition->position() : transform().position();
  engine::GameObject* ball =
      ballspawn::CreateBall(_fireData.get(), at, "InvaderBehaviour on '" + gameObject().name() + "'", missingBallReported_);
  if (ball == nullptr) return;
  if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
    const float dt = engine::Time::deltaTime();
    const glm::vec3 v = body->velocity();
    body->SetVelocity({v.x * dt, v.y * dt, -ballspawn::kShotSpeedPerStep * dt});
  }
  // Counted only after the creation succeeded, so a missing ball does not use up the limit.
  ballspawn::CountBall();
  ballspawn::ListBall(*ball);
  GameFeedback::Notify(FeedbackEvent::CounterBall);
}

void InvaderBehaviour::SpawnDeathText() {
  engine::GameObject* text = invaderDeathText.Get();
  if (text == nullptr) return;
  // Out of the invader's tree, so that the text outlives the invader's own shrinking.
  if (text->transform().IsChildOf(transform())) text->transform().SetParent(nullptr, true);
  text->SetActive(true);
  engine::Tweens::Scale(text->transform(), glm::vec3(0.f), kDeathTextSeconds);
}

}  // namespace nalo
