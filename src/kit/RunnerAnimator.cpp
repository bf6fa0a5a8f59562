/*
 * Passes speed, jump and death on to the animator as parameter writes and keeps no copy of them,
 * so the getters read the animator itself.
 */
#include "kit/RunnerAnimator.h"

#include "engine/base/Log.h"
#include "engine/data/Describe.h"
#include "kit/KitNames.h"

namespace nalo {

void RunnerAnimator::Describe(engine::FieldTable& f) { f.Add("animator", &RunnerAnimator::animator); }

// A missing animator reads as 0, just like a speed of 0, so the result does not tell the two
// apart.
float RunnerAnimator::Speed() const { return animator ? animator->GetFloat(Animations::SPEED) : 0.f; }

void RunnerAnimator::SetSpeed(float speed) {
  if (animator) animator->SetFloat(Animations::SPEED, speed);
}

float RunnerAnimator::ActionSpeed() const { return animator ? animator->GetFloat(Animations::ACTION_SPEED) : 0.f; }

void RunnerAnimator::SetActionSpeed(float speed) {
  if (speed < 0.f) engine::Log::Warning("ActionSpeed smaller than 0");
  if (animator) animator->SetFloat(Animations::ACTION_SPEED, speed);
}

void RunnerAnimator::SetJump(bool status) {
  if (animator) animator->SetBool(Animations::JUMP, status);
}

void RunnerAnimator::SetDead() {
  if (animator) animator->SetTrigger(Animations::DEAD);
}

}  // namespace nalo
