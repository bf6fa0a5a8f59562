#pragma once
// NaloAnimation: one change to a parameter of an animation state machine, applied by the
// animation steps of a Sequence. BoolAnimation switches a bool parameter on.

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"

#include <string>
#include <utility>

namespace nalo {

class NaloAnimation {
 public:
  NaloAnimation(engine::Animator* animator, std::string key) : animator(animator), key(std::move(key)) {}
  virtual ~NaloAnimation() = default;
  // Nothing when the animator has gone.
  virtual void Apply() = 0;

 protected:
  engine::Ref<engine::Animator> animator;
  std::string key;  // a parameter name of the animator's controller
};

class BoolAnimation final : public NaloAnimation {
 public:
  using NaloAnimation::NaloAnimation;
  void Apply() override;
};

}  // namespace nalo
