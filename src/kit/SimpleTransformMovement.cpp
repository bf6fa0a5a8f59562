/*
 * Moves the body each frame by a constant forward speed plus the last sideways push, then clamps
 * its x. Enabling and disabling only set the animator's speed; the push is kept, so a drift
 * resumes when the component is enabled again.
 */
#include "kit/SimpleTransformMovement.h"

#include "engine/base/Time.h"
#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace nalo {

void Movable::Describe(engine::FieldTable& f) { f.Add("animator", &Movable::animator); }

void SimpleTransformMovement::Describe(engine::FieldTable& f) {
  Movable::Describe(f);
  f.Add("mainBody", &SimpleTransformMovement::mainBody)
      .Add("speed", &SimpleTransformMovement::speed)
      .Add("horizontalSpeed", &SimpleTransformMovement::horizontalSpeed)
      .Add("xRange", &SimpleTransformMovement::xRange);
}

void SimpleTransformMovement::AddVelocity(const glm::vec3& amount) { horizontalVelocity_ = {amount.x, 0.f, 0.f}; }

void SimpleTransformMovement::OnEnable() {
  if (animator) animator->SetSpeed(1.f);
}

void SimpleTransformMovement::OnDisable() {
  if (animator) animator->SetSpeed(0.f);
}

void SimpleTransformMovement::OnUpdate() {
  if (!mainBody) return;
  engine::Transform& body = mainBody->transform();
  const float dt = engine::Time::deltaTime();
  // With speed 5 and a frame of 0.02 seconds, z grows by 0.1; a push of 1 at horizontalSpeed 5
  // adds the same to x.
  glm::vec3 position = body.position() + glm::vec3(0.f, 0.f, 1.f) * speed * dt + horizontalVelocity_ * horizontalSpeed * dt;
  // An upside-down range holds the body at its min, as the clamp reads it.
  position.x = std::max(xRange.min, std::min(position.x, xRange.max));
  body.SetPosition(position);
}

}  // namespace nalo
