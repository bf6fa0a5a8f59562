#pragma once
// ScreenTrailForTouch: a trail under the finger. While the primary pointer is held, the trail's
// object stands where the camera sees the pointer, MousePositionZ in front of the camera; a
// press shows the trail, a release hides it, each after erasing the trail's points so that a
// new touch never draws a streak from where the last one ended.
//
// The camera is the main camera, or TrailCamera when set: an overlay camera of the trail's own
// that stands still, stacked on the main camera while the component is enabled. A trail's points
// stay where they were laid in the world, so under a main camera that moves (a runner's follow
// camera at 8 units a second passes them within a frame) they would fall behind it; under a
// still camera they keep the finger's path on the screen.
//
// ChangeEnabling(false) hides the trail at once and keeps presses and releases from showing or
// hiding it until ChangeEnabling(true); its object still follows a held pointer meanwhile.
// Effect must sit on an object of its own (hiding it would otherwise stop this component).

#include "engine/render/Camera.h"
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
  float MousePositionZ = 0.33f;  // units in front of the camera
  engine::Ref<engine::Camera> TrailCamera;  // an overlay camera that stands still; empty: the main camera

  void ChangeEnabling(bool value);
  void ChangeTrailSceneObjectEnabling(bool value);

  [[nodiscard]] bool enabling() const { return _enabling; }

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  // The camera the trail is placed by and seen through; stacks TrailCamera on the main camera.
  [[nodiscard]] engine::Camera* ViewingCamera();

  bool _enabling = true;  // presses and releases may show and hide the trail
  engine::Ref<engine::Camera> stackedOn_;  // the main camera TrailCamera was stacked on
};

}  // namespace nalo
