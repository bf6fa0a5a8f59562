#pragma once
// SplineController: carries its object along a spline at a steady speed while enabled, facing
// the way the spline runs. It stops at the end (or starts over, with `loop`).
//
//   {"type": "SplineController", "enabled": false,
//    "fields": {"spline": {"ref": "main-spline"}, "speed": 8, "distance": 0}}

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/Spline.h"

namespace engine {

class SplineController : public Component {
 public:
  static constexpr std::string_view TypeName = "SplineController";
  static void Describe(FieldTable& f);

  Ref<Spline> spline;
  float speed = 5.f;      // units per second of game time
  float distance = 0.f;   // along the spline, where the object is now
  bool loop = false;
  bool faceAlong = true;  // turn the object to the spline's heading

  // Puts the object at `distance` now.
  void Place();

 protected:
  void OnStart() override { Place(); }
  void OnUpdate() override;
};

}  // namespace engine
