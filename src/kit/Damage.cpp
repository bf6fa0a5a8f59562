/*
 * Gives each form of TakeDamage a default that only logs, then overrides the one-argument form for
 * a player and for a unit. Both overrides ignore the amount.
 */
#include "kit/Damage.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "kit/RunnerAnimator.h"

namespace nalo {

// `form` is the parameter list put in the log, which tells the three overloads apart.
void NaloDamageableBehaviour::Unhandled(std::string_view form) const {
  engine::Log::Error("{} on '{}' does not handle TakeDamage({}).", type().name, gameObject().name(), form);
}

void NaloDamageableBehaviour::TakeDamage(float /*damage*/) { Unhandled("damage"); }

void NaloDamageableBehaviour::TakeDamage(float /*damage*/, const glm::vec3& /*point*/) { Unhandled("damage, point"); }

void NaloDamageableBehaviour::TakeDamage(float /*damage*/, const glm::vec3& /*point*/, IDamager* /*damageSource*/) {
  Unhandled("damage, point, damageSource");
}

void DamageablePlayer::TakeDamage(float /*damage*/) {
  // A missing RunnerAnimator skips only the animation; the level still ends as failed.
  if (RunnerAnimator* animator = GetComponent<RunnerAnimator>()) animator->SetDead();
  TriggerLevelFinished(false);
}

void DamageableUnit::TakeDamage(float /*damage*/) {
  if (RunnerAnimator* animator = GetComponent<RunnerAnimator>()) animator->SetDead();
}

}  // namespace nalo
