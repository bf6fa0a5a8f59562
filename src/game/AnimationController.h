#pragma once
// AnimationController: the cannon's animator, through its triggers "Idle", "Fire" and "Run".
// Its first frame sets "Idle"; the game sets "Fire" when it starts (FireSystem) and stops the
// animator at the end line, on winning and on losing. The fire state's clip calls
// FireSystem::FireInput through a clip event, so stopping the animator stops the firing.

#include "core/SingletonBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class AnimationController : public SingletonBehaviour<AnimationController> {
 public:
  static constexpr std::string_view TypeName = "AnimationController";
  static void Describe(engine::FieldTable& f) { f.Add("cannonAnimator", &AnimationController::cannonAnimator); }

  void ActivateIdleAnimation();
  void ActivateFireAnimation();
  void ActivateRunAnimation();
  // Disables the animator: the pose freezes and no more clip events fire.
  void StopAnimations();

  engine::Ref<engine::Animator> cannonAnimator;

 protected:
  void OnStart() override { ActivateIdleAnimation(); }

 private:
  void SetTrigger(std::string_view trigger);
};

}  // namespace nalo
