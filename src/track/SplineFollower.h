#pragma once
// SplineFollower: the player of a runner level on a generated track. The spline controller
// carries the character along the road's main spline; slides move the visible body sideways
// (its local x) within xRange. The run starts with the level and stops when it finishes.
//
// Slides move the body from the moment the follower is enabled (it subscribes then), also
// before the level starts. A swipe does nothing: the follower is meant for a slide manager.

#include "engine/scene/Ref.h"
#include "input/MonoInputListener.h"
#include "ui/ValueRanges.h"

namespace engine {
class GameObject;
class SplineController;
}  // namespace engine

namespace nalo {

class RunnerAnimator;

class SplineFollower : public MonoInputListener {
 public:
  static constexpr std::string_view TypeName = "SplineFollower";
  static void Describe(engine::FieldTable& f);

  engine::Ref<RunnerAnimator> animator;
  engine::Ref<engine::SplineController> splineController;
  engine::Ref<engine::GameObject> mainBody;
  float horizontalSpeed = 1.f;  // units per slide pixel per second
  FloatRange xRange{-2.f, 2.f};

  void OnSlide(SlideData data) override;
  void OnSwipe(SwipeData data) override;

 protected:
  void OnLevelStarted() override;
  void OnLevelFinished(bool success) override;

 private:
  void Subscribe(bool on);
};

}  // namespace nalo
