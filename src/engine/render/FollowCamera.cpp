/*
 * Places an object at an offset from a target, at once in SnapToTarget or by damped steps in
 * OnLateUpdate; both take their goal from desiredPosition and leave the object alone when there is
 * no target.
 */
#include "engine/render/FollowCamera.h"

#include "engine/data/Describe.h"
#include "engine/base/Time.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

glm::vec3 FollowCamera::desiredPosition() const {
  const Transform* t = target.Get();
  if (t == nullptr) return transform().position();
  const glm::vec3 rel = offsetSpace == FollowSpace::Target ? t->rotation() * offset : offset;
  return t->position() + rel;
}

void FollowCamera::SnapToTarget() {
  if (!target) return;
  transform().SetPosition(desiredPosition());
  if (lookAtTarget) transform().LookAt(target->position() + lookOffset);
}

void FollowCamera::OnLateUpdate() {
  if (!target) return;
  const float dt = Time::deltaTime();
  const glm::vec3 desired = desiredPosition();
  glm::vec3 p = transform().position();
  for (int axis = 0; axis < 3; ++axis) {
    // Exponential approach: the same path at any frame rate.
    const float tau = damping[axis];
    // With a damping of 0.1 and a frame of 0.1 s, k is 1 - 1/e, so about 63% of the gap closes.
    // Zero or less skips the division and closes it all.
    const float k = tau <= 0.f ? 1.f : 1.f - std::exp(-dt / tau);
    p[axis] += (desired[axis] - p[axis]) * k;
  }
  transform().SetPosition(p);
  if (lookAtTarget) {
    const glm::vec3 look = target->position() + lookOffset;
    // A look point at the camera itself gives no direction, so the rotation is kept.
    if (glm::length(look - p) > 1e-5f) transform().LookAt(look);
  }
}

void FollowCamera::Describe(FieldTable& f) {
  f.Add("target", &FollowCamera::target)
      .Add("offset", &FollowCamera::offset)
      .Add("offsetSpace", &FollowCamera::offsetSpace)
      .Add("damping", &FollowCamera::damping)
      .Add("lookAtTarget", &FollowCamera::lookAtTarget)
      .Add("lookOffset", &FollowCamera::lookOffset);
}

}  // namespace engine
