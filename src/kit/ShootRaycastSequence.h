#pragma once
// ShootRaycastSequence: one shot with its animation, played once from the component's first
// frame: the animator's bool "Shoot" on, `preShootAnimDelay` seconds, the shot, then
// `postShootAnimDelay` seconds, and the same animation record applied once more (it leaves
// "Shoot" on: whoever made the shot switches it off). Then the component disables itself.

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "kit/SequencePlayer.h"
#include "kit/ShootRaycast.h"

#include <string_view>

namespace nalo {

class ShootRaycastSequence : public SequencePlayer {
 public:
  static constexpr std::string_view TypeName = "ShootRaycastSequence";
  static constexpr std::string_view kShootParameter = "Shoot";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::Animator> animator;
  engine::Ref<ShootRaycast> shootRaycast;
  float preShootAnimDelay = 0.f;   // seconds
  float postShootAnimDelay = 0.f;  // seconds

 protected:
  void AddSteps() override;
};

}  // namespace nalo
