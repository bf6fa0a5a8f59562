/*
 * Ties the runner's movement to the level's start and finish and turns slides into sideways
 * motion. Starting subscribes to input, enables the spline controller and sets the animator's
 * speed to 1; finishing reverses all three. Forward travel belongs to the controller, while slides
 * change only the body's local x, so the two don't overwrite each other.
 */
#include "track/SplineFollower.h"

#include "engine/base/Time.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/splines/SplineController.h"
#include "input/InputManager.h"
#include "kit/RunnerAnimator.h"

#include <algorithm>

namespace nalo {

void SplineFollower::Describe(engine::FieldTable& f) {
  MonoInputListener::Describe(f);
  f.Add("animator", &SplineFollower::animator)
      .Add("splineController", &SplineFollower::splineController)
      .Add("mainBody", &SplineFollower::mainBody)
      .Add("horizontalSpeed", &SplineFollower::horizontalSpeed)
      .Add("xRange", &SplineFollower::xRange);
}

void SplineFollower::Subscribe(bool on) {
  if (!InputManager) return;
  if (on) {
    InputManager->Subscribe(*this);
  } else {
    InputManager->Unsubscribe(*this);
  }
}

void SplineFollower::OnLevelStarted() {
  MonoInputListener::OnLevelStarted();
  Subscribe(true);
  if (splineController) splineController->SetEnabled(true);
  if (animator) animator->SetSpeed(1.f);
}

void SplineFollower::OnLevelFinished(bool success) {
  MonoInputListener::OnLevelFinished(success);
  Subscribe(false);
  if (splineController) splineController->SetEnabled(false);
  if (animator) animator->SetSpeed(0.f);
}

void SplineFollower::OnSlide(SlideData data) {
  if (!mainBody) return;
  engine::Transform& body = mainBody->transform();
  glm::vec3 local = body.localPosition();
  // A slide of 10 pixels at speed 1 and a 0.02 s frame moves 0.2 units; from 1.9 that gives 2.1,
  // cut to 2 by the default range.
  local.x = std::clamp(local.x + data.delta.x * horizontalSpeed * engine::Time::deltaTime(), xRange.min, xRange.max);
  body.SetLocalPosition(local);
}

void SplineFollower::OnSwipe(SwipeData /*data*/) {}

}  // namespace nalo
