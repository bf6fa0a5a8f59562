#pragma once
// EndBehaviour: the end line's trigger volume. When the cannon enters it (Interactions calls
// EndInteraction), in order: the follow camera tilts to a pitch of 28 degrees over 0.5 s, the end
// wall sinks 4 units over 1 s, the cannon state becomes Hold (it stops advancing, and the ball
// tests now test for a win) and the cannon's animations stop, so it fires no more. Each entry
// runs the four steps.

#include "engine/data/Describe.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/GameInterfaces.h"

#include <string_view>

namespace nalo {

class EndBehaviour : public engine::Component, public IEndInteraction {
 public:
  static constexpr std::string_view TypeName = "EndBehaviour";
  static constexpr float kCameraPitch = 28.f;  // degrees
  static constexpr float kCameraSeconds = 0.5f;
  static constexpr float kWallDrop = 4.f;  // units
  static constexpr float kWallSeconds = 1.f;
  static void Describe(engine::FieldTable& f) {
    f.Add("endWall", &EndBehaviour::endWall).Add("_followCam", &EndBehaviour::_followCam);
  }

  void EndInteraction() override;
  void ChangeCameraRotation(engine::FollowCamera& _cam);
  void MoveWall(engine::GameObject& _wall);
  void LimitMovement();

  engine::Ref<engine::GameObject> endWall;
  // The level's follow camera; when empty, the scene's first FollowCamera is tilted.
  engine::Ref<engine::FollowCamera> _followCam;
};

}  // namespace nalo
