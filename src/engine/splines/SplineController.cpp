/*
 * Moves an object along a spline: OnUpdate advances `distance` by speed and frame time, wraps or
 * clamps it to the spline's current length, and Place turns it into a world position and rotation.
 */
#include "engine/splines/SplineController.h"

#include "engine/base/Time.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

void SplineController::Describe(FieldTable& f) {
  Component::Describe(f);
  f.Add("spline", &SplineController::spline)
      .Add("speed", &SplineController::speed)
      .Add("distance", &SplineController::distance)
      .Add("loop", &SplineController::loop)
      .Add("faceAlong", &SplineController::faceAlong);
}

void SplineController::Place() {
  if (!spline) return;
  const float percent = spline->DistanceToPercent(distance);
  transform().SetPosition(spline->EvaluateWorldPosition(percent));
  if (faceAlong) transform().SetRotation(glm::quatLookAtLH(spline->EvaluateWorldTangent(percent), glm::vec3(0, 1, 0)));
}

void SplineController::OnUpdate() {
  if (!spline) return;
  const float total = spline->length();
  distance += speed * Time::deltaTime();
  if (loop && total > 0.f) {
    // fmod keeps the sign of the distance, so travel at negative speed needs the length added
    // back: with a total of 10, -3 becomes 7.
    distance = std::fmod(distance, total);
    if (distance < 0.f) distance += total;
  } else {
    distance = std::clamp(distance, 0.f, total);
  }
  Place();
}

}  // namespace engine
