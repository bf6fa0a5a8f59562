// The spline follower: sideways slides scaled by the frame's time, clamped to its range, and
// the run started and stopped by the level.

#include "TrackFixture.h"

#include "core/NaloBehaviour.h"
#include "engine/splines/SplineController.h"
#include "input/InputManager.h"
#include "track/SplineFollower.h"

namespace track_test {
namespace {

// Sets up a runner on the road's spline with a body as its child and checks sideways slides and
// the run itself. Slides go through the input manager to the follower, which moves the body in the
// runner's local space, while the controller moves the runner along the spline. BodyX is therefore
// unaffected by the run.
class FollowerTest : public TrackTest {
 protected:
  FollowerTest() {
    road->Generate();
    manager = t.World().CreateObject("Input").AddComponent<nalo::InputManager>();
    engine::GameObject& runner = t.World().CreateObject("Runner");
    controller = runner.AddComponent<engine::SplineController>();
    controller->spline = road->mainSpline();
    controller->speed = 6.f;
    // The controller starts switched off, so the runner stands still until the level starts.
    controller->SetEnabled(false);
    engine::GameObject& body = t.World().CreateObject("Body");
    body.transform().SetParent(&runner.transform(), false);
    follower = runner.AddComponent<nalo::SplineFollower>();
    follower->splineController = controller;
    follower->mainBody = &body;
    follower->InputManager = manager;
    follower->xRange = {-2.f, 2.f};
    follower->SetEnabled(false);
    follower->SetEnabled(true);  // subscribes, as enabling in a level does
    t.Step();
  }
  void Slide(float dx) { manager->NotifyListenersOfSlide({.delta = {dx, 0.f}}); }
  float BodyX() const { return follower->mainBody->transform().localPosition().x; }

  nalo::InputManager* manager;
  engine::SplineController* controller;
  nalo::SplineFollower* follower;
};

TEST_F(FollowerTest, ASlideMovesTheBodyByItsPixelsTimesTheFrameTime) {
  Slide(100.f);
  // One frame is 1/60 s, so 100 pixels give about 1.67, still inside the range of 2.
  EXPECT_NEAR(BodyX(), 100.f / 60.f, 1e-3f);
}

TEST_F(FollowerTest, SlidesStopExactlyAtTheRangesEdge) {
  // Unclamped, ten slides would reach about -16.7.
  for (int i = 0; i < 10; ++i) Slide(-100.f);
  EXPECT_EQ(BodyX(), -2.f);
}

TEST_F(FollowerTest, TheRunGoesWithTheLevelAndSlidesEndWithIt) {
  const float before = controller->transform().position().z;
  nalo::NaloBehaviour::TriggerLevelStarted();
  t.Step(30);
  // 30 frames are half a second, and at speed 6 that is 3 units; the tolerance covers two frames
  // of 0.1 each.
  EXPECT_NEAR(controller->transform().position().z - before, 3.f, 0.2f);
  nalo::NaloBehaviour::TriggerLevelFinished(true);
  const float stopped = controller->transform().position().z;
  t.Step(10);
  EXPECT_EQ(controller->transform().position().z, stopped);
  Slide(100.f);
  // A slide that still counted would leave the body at about 1.67.
  EXPECT_EQ(BodyX(), 0.f);
}

}  // namespace
}  // namespace track_test
