/*
 * Keeps a wall's health and plays its hits and its fall. A hit lowers the health, refreshes the
 * label and pulses the model; the one that uses the health up also switches off the blockers and
 * topples the wall, once only, as later damage is ignored.
 */
#include "runner/ShotTarget.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <string>

namespace nalo {

void ShotTarget::Describe(engine::FieldTable& f) {
  f.Add("health", &ShotTarget::health)
      .Add("healthLabel", &ShotTarget::healthLabel)
      .Add("blockers", &ShotTarget::blockers)
      .Add("model", &ShotTarget::model);
}

void ShotTarget::OnStart() { ShowHealth(); }

void ShotTarget::ShowHealth() {
  // 0.2 left shows as 1, so a standing wall never reads 0.
  if (healthLabel) healthLabel->text = std::to_string(static_cast<long long>(std::ceil(std::max(0.f, health))));
}

void ShotTarget::TakeDamage(float damage) {
  // Written as a negation so that NaN is turned away too, along with zero and negative damage.
  if (broken_ || !(damage > 0.f)) return;
  health -= damage;
  ShowHealth();
  if (model) {
    engine::Transform& body = model->transform();
    // Ends a pulse still running, so that the next one starts from the resting scale; quick hits
    // would otherwise build on an enlarged one.
    engine::Tweens::CompleteTarget(body);
    engine::Tweens::Scale(body, body.localScale() * 1.08f, 0.06f).SetLoops(2, engine::LoopType::Yoyo);
  }
  if (health > 0.f) return;
  broken_ = true;
  for (const engine::Ref<engine::Collider>& blocker : blockers) {
    if (blocker) blocker->SetEnabled(false);
  }
  if (healthLabel) healthLabel->gameObject().SetActive(false);
  if (model) {
    engine::Transform& body = model->transform();
    engine::Tweens::CompleteTarget(body);
    engine::Tweens::LocalRotate(body, {80.f, 0.f, 0.f}, kFallSeconds).SetEase(engine::Ease::InQuad);
    // Sinking waits for the topple: it falls from 0 to 0.5 s and sinks from 0.5 to 1.5 s.
    engine::Tweens::LocalMoveY(body, body.localPosition().y - 1.5f, kFallSeconds * 2.f).SetDelay(kFallSeconds);
  }
}

}  // namespace nalo
