/*
 * Lists the steps of one animated shot for the base class to play. The delays are copied into the
 * steps here, so changing the fields later does not alter this sequence.
 */
#include "kit/ShootRaycastSequence.h"

#include "engine/data/Describe.h"
#include "kit/Steps.h"

#include <memory>
#include <string>

namespace nalo {

void ShootRaycastSequence::Describe(engine::FieldTable& f) {
  f.Add("animator", &ShootRaycastSequence::animator)
      .Add("shootRaycast", &ShootRaycastSequence::shootRaycast)
      .Add("preShootAnimDelay", &ShootRaycastSequence::preShootAnimDelay)
      .Add("postShootAnimDelay", &ShootRaycastSequence::postShootAnimDelay);
}

void ShootRaycastSequence::AddSteps() {
  auto shoot = std::make_shared<BoolAnimation>(animator.Get(), std::string(kShootParameter));
  Sequence& sequence = steps();
  sequence.AddStep(std::make_unique<PlayAnimation>(shoot));
  sequence.AddStep(std::make_unique<WaitForDuration>(preShootAnimDelay));
  // The lambda holds its own copy of the reference and looks the gun up when the step starts; if
  // there is none then, the shot is skipped and the sequence goes on.
  sequence.AddStep(std::make_unique<ExecuteAction>([gun = shootRaycast] {
    if (ShootRaycast* shooter = gun.Get()) shooter->Execute();
  }));
  sequence.AddStep(std::make_unique<WaitForDuration>(postShootAnimDelay));
  sequence.AddStep(std::make_unique<StopAnimation>(shoot));
}

}  // namespace nalo
