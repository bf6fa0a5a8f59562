#pragma once
// MovementController: moves the cannon forward along its own forward axis at `desiredSpeed`
// each frame while the game is in Play and the cannon state is Move (the end line sets Hold).

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace nalo {

class MovementController : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "MovementController";
  static void Describe(engine::FieldTable& f) { f.Add("desiredSpeed", &MovementController::desiredSpeed); }

  // Moves `_cannonObject` forward by one frame's distance.
  void CannonMovement(engine::Transform& _cannonObject) const;

  float desiredSpeed = 5.f;  // units per second

 protected:
  void OnUpdate() override;
};

}  // namespace nalo
