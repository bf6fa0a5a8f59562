#pragma once
// ScreenTrailForTouch: a trail under the finger. While the primary pointer is held, the trail's
// object stands where the main camera sees the pointer, MousePositionZ in front of the camera;
// a press shows the trail, a release hides it, each after erasing the trail's points so that a
// new touch never draws a streak from where the last one ended.
//
// ChangeEnabling(false) hides the trail at once and keeps presses and releases from showing or
// hiding it until ChangeEnabling(true); its object still follows a held pointer meanwhile.
// Effect must sit on an object of its own (hiding it would otherwise stop this component).

#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class ScreenTrailForTouch : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ScreenTrailForTouch";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::TrailRenderer> Effect;
  float MousePositionZ = 0.33f;  // units in front of the main camera

  void ChangeEnabling(bool value);
  void ChangeTrailSceneObjectEnabling(bool value);

  [[nodiscard]] bool enabling() const { return _enabling; }

 protected:
  void OnUpdate() override;

 private:
  bool _enabling = true;  // presses and releases may show and hide the trail
};

}  // namespace nalo
