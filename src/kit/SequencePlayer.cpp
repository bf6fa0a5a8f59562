/*
 * Builds the sequence at creation, before OnStart starts it, since a started sequence refuses
 * further steps.
 */
#include "kit/SequencePlayer.h"

#include "engine/base/Time.h"

namespace nalo {

void SequencePlayer::OnCreate() {
  AddSteps();
}

void SequencePlayer::OnStart() { sequence_->Start(); }

void SequencePlayer::OnUpdate() {
  sequence_->Tick(engine::Time::deltaTime());
  if (sequence_->IsComplete()) SetEnabled(false);
}

}  // namespace nalo
