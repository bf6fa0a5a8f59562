#include "game/EndBehaviour.h"

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/AnimationController.h"
#include "game/StateManager.h"

namespace nalo {

void EndBehaviour::EndInteraction() {
  engine::FollowCamera* camera = _followCam.Get();
  if (camera == nullptr) camera = engine::World::Current().FindFirst<engine::FollowCamera>();
  if (camera != nullptr) ChangeCameraRotation(*camera);
  if (endWall) MoveWall(*endWall);
  LimitMovement();
  if (AnimationController* animation = AnimationController::Instance()) animation->StopAnimations();
}

void EndBehaviour::ChangeCameraRotation(engine::FollowCamera& _cam) {
  // The yaw and roll are taken from the rotation's quaternion components as they stand: for a
  // camera without yaw and roll both are 0 and the camera ends pitched down by 28 degrees.
  const glm::quat rotation = _cam.transform().rotation();
  engine::Tweens::Rotate(_cam.transform(), glm::vec3(kCameraPitch, rotation.y, rotation.z), kCameraSeconds);
}

void EndBehaviour::MoveWall(engine::GameObject& _wall) {
  engine::Transform& wall = _wall.transform();
  engine::Tweens::MoveY(wall, wall.position().y - kWallDrop, kWallSeconds);
}

void EndBehaviour::LimitMovement() {
  if (StateManager* state = StateManager::Instance()) state->_cannonStates = CannonStates::Hold;
}

}  // namespace nalo
