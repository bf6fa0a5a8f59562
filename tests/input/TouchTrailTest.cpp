/*
 * Checks that a touch trail shows while a pointer is held, follows it in world space and starts
 * afresh with each touch. The tests press and move a pointer one frame at a time, then compare the
 * trail's object and its ribbon points with the pointer's screen position converted through a
 * camera. Most of them use the main camera; the last gives the trail a camera of its own and moves
 * the main one, so it loads its own scene on the plain InputTest fixture.
 */
#include "InputFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "input/ScreenTrailForTouch.h"


namespace input_test {
namespace {

using nalo::ScreenTrailForTouch;

// A main camera looking down +z from the origin, a trail on its own object, and the component
// that moves it.
constexpr const char* kTrailScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"id": "trail", "name": "Trail", "active": false, "components": [
    {"type": "TrailRenderer", "fields": {"time": 0.3, "startWidth": 0.01, "minVertexDistance": 0.001}}]},
  {"name": "Touch Trail", "components": [{"type": "ScreenTrailForTouch", "fields": {"Effect": {"ref": "trail"}}}]}]})";

class TouchTrailTest : public InputTest {
 protected:
  void SetUp() override {
    ASSERT_NE(t.LoadSceneJson(kTrailScene), nullptr);
    t.Step();
    touchTrail = Named<ScreenTrailForTouch>("Touch Trail");
    ASSERT_NE(touchTrail, nullptr);
    ASSERT_TRUE(touchTrail->Effect);
    trail = touchTrail->Effect.Get();
  }
  // The world point that lies under a screen position at the trail's depth, MousePositionZ. It
  // uses the main camera as it stands at the time of the call, so it fits only a trail that has no
  // camera of its own.
  glm::vec3 Under(glm::vec2 screen) const {
    return engine::Camera::main()->ScreenToWorldPoint(glm::vec3(screen, touchTrail->MousePositionZ));
  }
  // The trail is shown and hidden by switching its whole object, so the object's own active flag
  // is the answer.
  bool Visible() const { return trail->gameObject().activeSelf(); }

  ScreenTrailForTouch* touchTrail = nullptr;
  engine::TrailRenderer* trail = nullptr;
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TouchTrailTest, TheTrailFollowsAHeldFingerAndANewTouchStartsAFreshTrail) {
  EXPECT_FALSE(Visible());
  Down(Pointer::Finger, {100, 300});
  EXPECT_TRUE(Visible());
  for (float x : {150.f, 200.f, 250.f}) {
    Move(Pointer::Finger, {x, 300});
    ExpectNear(trail->transform().position(), Under({x, 300}));
  }
  // The ribbon lies along the finger's path: the newest point where the finger is now.
  ASSERT_GE(trail->positionCount(), 3);
  ExpectNear(trail->points().back().position, Under({250, 300}));
  // The finger moves level and to the right, so each point must share the press's height and lie
  // no further left than the press. A point left from where the object stood before the touch
  // would break this.
  for (const engine::TrailRenderer::Point& point : trail->points()) {
    EXPECT_NEAR(point.position.y, Under({100, 300}).y, 1e-4f);
    EXPECT_GE(point.position.x, Under({100, 300}).x - 1e-4f);
  }
  Up(Pointer::Finger, {250, 300});
  EXPECT_FALSE(Visible());

  Down(Pointer::Mouse, {600, 1000});  // far from where the last touch ended
  ASSERT_TRUE(Visible());
  // At most one point may exist after the first frame, and it must be at the new press. Any point
  // kept from the last touch would draw a streak from (250, 300) to (600, 1000).
  ASSERT_LE(trail->positionCount(), 1);
  for (const engine::TrailRenderer::Point& point : trail->points()) ExpectNear(point.position, Under({600, 1000}));
  ExpectNear(trail->transform().position(), Under({600, 1000}));
}

TEST_F(TouchTrailTest, SwitchingTheTrailOffDuringATouchHidesItAtOnceAndPressesNoLongerShowIt) {
  Down(Pointer::Finger, {100, 300});
  // Hiding and clearing must happen inside this call, as no frame is stepped before the checks.
  touchTrail->ChangeEnabling(false);
  EXPECT_FALSE(Visible());
  EXPECT_EQ(trail->positionCount(), 0);
  Move(Pointer::Finger, {200, 300});
  ExpectNear(trail->transform().position(), Under({200, 300}));  // it still follows
  Up(Pointer::Finger, {200, 300});
  Down(Pointer::Finger, {300, 300});
  EXPECT_FALSE(Visible());
  Up(Pointer::Finger, {300, 300});

  // No pointer is held at this moment, so the trail returns with the next press.
  touchTrail->ChangeEnabling(true);
  Down(Pointer::Finger, {300, 300});
  EXPECT_TRUE(Visible());
}

// The same trail seen by a still overlay camera of its own, far below a main camera that moves.
constexpr const char* kOwnCameraScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Touch Trail", "position": [0, -700, 0], "components": [
    {"type": "ScreenTrailForTouch", "fields": {"Effect": {"ref": "trail"}, "TrailCamera": {"ref": "trail-camera"}}}],
   "children": [
    {"id": "trail-camera", "components": [{"type": "Camera", "fields": {"renderType": "Overlay", "cullingMask": [6]}}]},
    {"id": "trail", "active": false, "layer": 6, "components": [
      {"type": "TrailRenderer", "fields": {"time": 0.3, "startWidth": 0.01, "minVertexDistance": 0.001}}]}]}]})";

TEST_F(InputTest, UnderItsOwnStillCameraTheTrailKeepsTheFingersPathWhileTheMainCameraMoves) {
  ASSERT_NE(t.LoadSceneJson(kOwnCameraScene), nullptr);
  t.Step();
  auto* touchTrail = Named<ScreenTrailForTouch>("Touch Trail");
  ASSERT_NE(touchTrail, nullptr);
  engine::Camera* main = engine::Camera::main();
  engine::Camera* own = touchTrail->TrailCamera.Get();
  ASSERT_NE(own, nullptr);
  // The scene text does not put the overlay camera on the main camera's stack; it is there while
  // the component is enabled, and the end of the test checks that disabling takes it off.
  EXPECT_TRUE(main->StackContains(*own));

  Down(Pointer::Finger, {100, 300});
  for (float x : {150.f, 200.f, 250.f}) {
    // The main camera moves 0.5 units before each of the three moves, 1.5 in all. A trail placed
    // by that camera would be carried along with it.
    main->transform().SetPosition(main->transform().position() + glm::vec3(0, 0, 0.5f));
    Move(Pointer::Finger, {x, 300});
  }
  const engine::TrailRenderer& trail = *touchTrail->Effect;
  ASSERT_GE(trail.positionCount(), 3);
  for (const engine::TrailRenderer::Point& point : trail.points()) {
    // Turns each point back into screen space through the trail's own camera: the height must
    // still be the finger's 300, and the depth the one the trail was placed at.
    const glm::vec3 screen = own->WorldToScreenPoint(point.position);
    EXPECT_NEAR(screen.y, 300.f, 0.1f);  // floats 700 units from the origin
    EXPECT_GE(screen.x, 100.f - 0.1f);
    EXPECT_NEAR(screen.z, touchTrail->MousePositionZ, 1e-4f);
  }

  touchTrail->SetEnabled(false);
  EXPECT_FALSE(main->StackContains(*own));
}

}  // namespace
}  // namespace input_test
