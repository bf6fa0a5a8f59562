#pragma once
// SwingAnimation: rocks `target` about its local z axis from side to side for ever: first to the
// side opposite its current tilt, then between +angle and -angle, `duration` seconds a swing.
//
//   {"type": "SwingAnimation", "fields": {"angle": 12, "duration": 0.8, "target": {"ref": "sign"}}}
//
// The first swing is shorter: with A = angle and z the z component of the target's world
// rotation as a quaternion, it takes duration x (A - z) / (2A) when z < 0, else
// duration x (z + A) / (2A), close to half a swing. An angle of 0 is no swing at all.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

#include <string_view>

namespace nalo {

class SwingAnimation : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "SwingAnimation";
  static void Describe(engine::FieldTable& f);

  float angle = 30.f;    // degrees each way
  float duration = 1.f;  // seconds from one side to the other
  engine::Ease ease = engine::Ease::InOutQuint;
  engine::Ref<engine::GameObject> target;

  [[nodiscard]] int directionMultiplier() const { return directionMultiplier_; }
  // Seconds of the first swing for a target whose rotation has the quaternion z component `z`;
  // 0 for an angle of 0.
  [[nodiscard]] static float FirstSwingSeconds(float angle, float duration, float z);

 protected:
  void OnCreate() override;

 private:
  int directionMultiplier_ = 1;
};

}  // namespace nalo
