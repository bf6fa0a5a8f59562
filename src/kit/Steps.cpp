/*
 * Runs the steps' effects; an empty action or null record does nothing, and its step still
 * completes.
 */
#include "kit/Steps.h"

#include "engine/base/Time.h"

namespace nalo {

void ExecuteAction::Start() {
  if (action_) action_();
}

void AnimationStep::Start() {
  if (animation_) animation_->Apply();
}

void WaitForDuration::Tick(float /*deltaTime*/) {
  timer_.Tick(engine::Time::deltaTime());
  if (timer_.Stopped()) complete_ = true;
}

}  // namespace nalo
