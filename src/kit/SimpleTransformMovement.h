#pragma once
// SimpleTransformMovement: moves `mainBody` forward (+z) at `speed` and sideways at
// `horizontalSpeed` along the last push, keeping its world x inside `xRange`. A push replaces
// the sideways direction (two pushes right drift as fast as one), so the body drifts until it
// meets the edge of the range and waits there for a push the other way. It moves only while
// enabled, and its animator shows running ("Speed" 1) exactly then.
//
//   {"type": "SimpleTransformMovement", "enabled": false, "fields": {"mainBody": {"ref": "runner"},
//    "speed": 7, "horizontalSpeed": 9, "xRange": {"min": -2, "max": 2}, "animator": {"ref": "runner"}}}

#include "kit/Movable.h"
#include "kit/ValueRanges.h"

#include "engine/scene/GameObject.h"

namespace nalo {

class SimpleTransformMovement : public Movable {
 public:
  static constexpr std::string_view TypeName = "SimpleTransformMovement";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::GameObject> mainBody;
  float speed = 5.f;            // units per second forward
  float horizontalSpeed = 5.f;  // units per second sideways
  FloatRange xRange{-2.f, 2.f};  // world x the body stays in

  [[nodiscard]] glm::vec3 Velocity() const override { return velocity_; }
  void SetVelocity(const glm::vec3& velocity) override { velocity_ = velocity; }
  // Sets the sideways direction to (amount.x, 0, 0).
  void AddVelocity(const glm::vec3& amount) override;

  [[nodiscard]] glm::vec3 horizontalVelocity() const { return horizontalVelocity_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  glm::vec3 velocity_{0.f};  // stored for callers; the movement does not use it
  glm::vec3 horizontalVelocity_{0.f};
};

}  // namespace nalo
