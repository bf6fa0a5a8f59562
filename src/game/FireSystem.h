#pragma once
// FireSystem: the cannon's gun. While the game is Idle, the first release of the primary pointer
// sets the animator's "Fire" trigger and switches the game to Play (TriggerFire); in a scene with
// a GameManager only once its level is being played, so a tap on another main-menu button
// leaves the cannon standing. FireInput
// fires one ball from `shootPoint` straight forward; the cannon's looping fire clip calls it
// through a clip event ("FireInput"), so the cannon fires at the clip's rate from the "Fire"
// trigger until the animator is disabled. FireSystem must therefore sit on the animator's
// object.

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/FireData.h"

#include <memory>
#include <string_view>

namespace nalo {

class FireSystem : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "FireSystem";
  static void Describe(engine::FieldTable& f) {
    f.Add("_fireData", &FireSystem::_fireData).Add("shootPoint", &FireSystem::shootPoint);
  }

  // Starts the cannon on the first release (see above).
  void TriggerFire();
  // Fires one ball, in any game state.
  void FireInput();

  std::shared_ptr<FireData> _fireData;
  engine::Ref<engine::Transform> shootPoint;  // where the balls appear

 protected:
  void OnUpdate() override;

 private:
  bool missingBallReported_ = false;
};

}  // namespace nalo
