/*
 * Turns requests for an animation into calls on the cannon's animator, with the trigger names kept
 * here. Without an animator each request does nothing, and nothing here enables a stopped one
 * again.
 */
#include "game/AnimationController.h"

namespace nalo {

void AnimationController::ActivateIdleAnimation() { SetTrigger("Idle"); }
void AnimationController::ActivateFireAnimation() { SetTrigger("Fire"); }
void AnimationController::ActivateRunAnimation() { SetTrigger("Run"); }

void AnimationController::StopAnimations() {
  if (engine::Animator* animator = cannonAnimator.Get()) animator->SetEnabled(false);
}

void AnimationController::SetTrigger(std::string_view trigger) {
  if (engine::Animator* animator = cannonAnimator.Get()) animator->SetTrigger(trigger);
}

}  // namespace nalo
