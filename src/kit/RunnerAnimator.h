#pragma once
// RunnerAnimator: a thin driver of a runner character's animation state machine, through the
// parameter names of Animations: "Speed" and "ActionSpeed" (floats), "Jump" (bool), "Die"
// (trigger). Every call does nothing while no animator is set.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class RunnerAnimator : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "RunnerAnimator";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::Animator> animator;

  [[nodiscard]] float Speed() const;
  void SetSpeed(float speed);
  [[nodiscard]] float ActionSpeed() const;
  // A negative speed is logged ("ActionSpeed smaller than 0") and still written.
  void SetActionSpeed(float speed);
  void SetJump(bool status);
  void SetDead();
};

}  // namespace nalo
