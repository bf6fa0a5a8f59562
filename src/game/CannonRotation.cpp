/*
 * Adds up horizontal drag into a 0..1 value and maps that to the head's yaw. It runs in the late
 * update, so it reads the drag CannonController measured in this frame's update.
 */
#include "game/CannonRotation.h"

#include "engine/input/Input.h"
#include "engine/base/Time.h"
#include "game/CannonController.h"
#include "game/StateManager.h"

#include <algorithm>

namespace nalo {

void CannonRotation::Describe(engine::FieldTable& f) {
  f.Add("_controller", &CannonRotation::_controller)
      .Add("rotationSpeed", &CannonRotation::rotationSpeed)
      .Add("rotationClampValues", &CannonRotation::rotationClampValues)
      .Add("rotateObject", &CannonRotation::rotateObject)
      .Add("rotationY", &CannonRotation::rotationY);
}

void CannonRotation::OnLateUpdate() {
  if (!StateManager::Is(States::Play) || !_controller) return;
  RotateCharacter(-_controller->deltaPos.x);
}

void CannonRotation::RotateCharacter(float _xPos) {
  // The controller's deltaPos keeps its last value after release, so without this test the head
  // would go on turning.
  if (!engine::Input::State().pointerHeld()) return;
  const float t = std::clamp(engine::Time::deltaTime(), 0.f, 1.f);
  rotationY = std::clamp(rotationY + (rotationSpeed * _xPos) * t, 0.f, 1.f);
  engine::Transform* head = rotateObject.Get();
  if (head == nullptr) return;
  glm::vec3 euler = head->localEulerAngles();
  // With the default angles, 0 gives 35 degrees, 0.25 gives 17.5 and 1 gives -35.
  euler.y = rotationClampValues.x + (rotationClampValues.y - rotationClampValues.x) * rotationY;
  head->SetLocalEulerAngles(euler);
}

}  // namespace nalo
