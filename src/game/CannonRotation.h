#pragma once
// CannonRotation: turns the cannon's head with the horizontal drag, after every frame update
// while the game is in Play. `rotationY` (0..1) walks between the two yaw angles of
// `rotationClampValues` (x at 0, y at 1); dragging right moves it towards 0. The head keeps its
// turn when the drag stops and only moves back when the player drags the other way.

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace nalo {

class CannonController;

class CannonRotation : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "CannonRotation";
  static void Describe(engine::FieldTable& f);

  // One turning step with the horizontal drag `_xPos` (pixels); nothing while the pointer is up.
  void RotateCharacter(float _xPos);

  engine::Ref<CannonController> _controller;  // source of deltaPos
  float rotationSpeed = 0.25f;                // change of rotationY per pixel of drag per second
  glm::vec2 rotationClampValues{35.f, -35.f};  // yaw in degrees at rotationY 0 (x) and 1 (y)
  engine::Ref<engine::Transform> rotateObject;  // the cannon's head
  float rotationY = 0.5f;

 protected:
  void OnLateUpdate() override;
};

}  // namespace nalo
