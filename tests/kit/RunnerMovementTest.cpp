// The runner's movement through real swipes of the scripted pointer, and the character effects.

#include "core/NaloBehaviour.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "kit/EyeBlink.h"
#include "kit/Ragdoll.h"
#include "kit/RunnerAnimator.h"
#include "kit/SimpleTransformMovement.h"
#include "kit/SwingAnimation.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The movement starts disabled, so the runner stands until the level starts. Swipes are detected
// on a separate object and reach the runner through the controller's inputManager reference.
constexpr const char* kRunnerScene = R"({"objects": [
  {"id": "swipes", "components": [{"type": "BasicSwipeDetector"}, {"type": "InputManager", "fields": {"InputType": "Swipe"}}]},
  {"id": "runner", "components": [
    {"type": "Animator", "fields": {"controller": "animations/runner/RunnerAnimator.asset.json"}},
    {"type": "RunnerAnimator", "fields": {"animator": {"ref": "runner"}}},
    {"type": "SimpleTransformMovement", "enabled": false, "fields": {"mainBody": {"ref": "runner"}, "animator": {"ref": "runner"},
      "speed": 6, "horizontalSpeed": 10, "xRange": {"min": -2, "max": 2}}},
    {"type": "RunnerController", "fields": {"inputManager": {"ref": "swipes"}}}]}
]})";

// Finds the runner through its movement component and drives it with scripted swipes, so each test
// goes through the whole input path and not through the movement's own methods.
class RunnerMovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(t.LoadSceneJson(kRunnerScene), nullptr);
    t.Step();
    runner = &t.World().FindFirst<nalo::SimpleTransformMovement>()->gameObject();
  }
  // Makes one stroke from a fixed point by the given offset; the frame after the release lets the
  // input be handled before the caller checks the result.
  void Swipe(float dx, float dy) {
    t.Press({360, 500});
    t.Drag({360, 500}, {360 + dx, 500 + dy}, 3);
    t.Release({360 + dx, 500 + dy});
    t.Step();
  }
  [[nodiscard]] float X() const { return runner->transform().position().x; }
  [[nodiscard]] nalo::SimpleTransformMovement& Movement() const { return *runner->GetComponent<nalo::SimpleTransformMovement>(); }

  testing_support::TestEngine t;
  engine::GameObject* runner = nullptr;
};

TEST_F(RunnerMovementTest, ItRunsOnlyBetweenLevelStartAndFinishAndShowsItOnTheAnimator) {
  const nalo::RunnerAnimator& animator = *runner->GetComponent<nalo::RunnerAnimator>();
  t.Step(10);
  EXPECT_FLOAT_EQ(runner->transform().position().z, 0.f);
  nalo::NaloBehaviour::TriggerLevelStarted();
  // Read without a step in between: the broadcast reaches the animator before the trigger call
  // returns.
  EXPECT_FLOAT_EQ(animator.Speed(), 1.f);
  t.Step(60);
  // Sixty frames are one second at speed 6; the tolerance of 0.2 is two frames of 0.1 each.
  EXPECT_NEAR(runner->transform().position().z, 6.f, 0.2f);
  nalo::NaloBehaviour::TriggerLevelFinished(false);
  EXPECT_FLOAT_EQ(animator.Speed(), 0.f);
  const float stoppedAt = runner->transform().position().z;
  t.Step(30);
  EXPECT_FLOAT_EQ(runner->transform().position().z, stoppedAt);
}

TEST_F(RunnerMovementTest, SwipesSetTheDriftWhichStopsAtTheRangesEdges) {
  nalo::NaloBehaviour::TriggerLevelStarted();
  Swipe(100, 0);
  Swipe(100, 0);
  EXPECT_EQ(Movement().horizontalVelocity(), glm::vec3(1, 0, 0)) << "a second swipe replaces the drift, it does not add";
  // At 10 units a second the drift alone would reach 10, so x = 2 can only come from the clamp.
  t.Step(60);
  EXPECT_FLOAT_EQ(X(), 2.f) << "held at the range's max";
  Swipe(0, 100);
  Swipe(0, -100);
  EXPECT_EQ(Movement().horizontalVelocity(), glm::vec3(1, 0, 0)) << "up and down change nothing";
  EXPECT_FLOAT_EQ(X(), 2.f);
  // The drift was still pointing right at the edge, so the clamp limits the position and leaves
  // the velocity alone; a new direction therefore takes effect without any delay.
  Swipe(-100, 0);
  EXPECT_LT(X(), 2.f) << "a left swipe moves it back at once";
  // Crossing from 2 to -2 is 4 units, about 0.4 s at speed 10, so one second is plenty.
  t.Step(60);
  EXPECT_FLOAT_EQ(X(), -2.f);
  Swipe(10, 0);
  EXPECT_EQ(Movement().horizontalVelocity(), glm::vec3(-1, 0, 0)) << "a stroke below the swipe's threshold";
}

TEST(SwingAnimation, SwingsFromTheUntiltedSideToSideAndAnAngleOfZeroIsNoSwing) {
  // The edge inputs of the first swing: from no tilt it takes half the duration, an angle of 0
  // gives 0 seconds instead of a division by zero, and a tiny negative angle must not lead to a
  // negative time.
  EXPECT_FLOAT_EQ(nalo::SwingAnimation::FirstSwingSeconds(30.f, 1.f, 0.f), 0.5f);
  EXPECT_FLOAT_EQ(nalo::SwingAnimation::FirstSwingSeconds(0.f, 1.f, 0.2f), 0.f);
  EXPECT_GE(nalo::SwingAnimation::FirstSwingSeconds(-0.5f, 1.f, 0.9f), 0.f);

  testing_support::TestEngine t;
  ASSERT_NE(t.LoadSceneJson(R"({"objects": [
    {"id": "sign", "components": [{"type": "SwingAnimation", "fields": {"angle": 30, "duration": 1, "ease": "Linear", "target": {"ref": "sign"}}}]},
    {"id": "still", "components": [{"type": "SwingAnimation", "fields": {"angle": 0, "duration": 1, "target": {"ref": "still"}}}]}
  ]})"),
            nullptr);
  // Brings the angle into the range -180 to 180, so a tilt reported as 330 reads as -30.
  auto roll = [&](const char* name) {
    const engine::GameObject* object = t.World().activeScene().FindObject(name);
    float z = object->transform().localEulerAngles().z;
    return z > 180.f ? z - 360.f : z;
  };
  // The first swing covers 30 degrees in half a second and each later one 60 degrees in a full
  // second, so the turning points fall at 0.5, 1.5 and 2.5 s. At that speed a frame is one degree,
  // which is the tolerance.
  t.StepSeconds(0.5);
  EXPECT_NEAR(roll("sign"), -30.f, 1.f) << "first to -angle, in half a swing";
  t.StepSeconds(1.0);
  EXPECT_NEAR(roll("sign"), 30.f, 1.f);
  t.StepSeconds(1.0);
  EXPECT_NEAR(roll("sign"), -30.f, 1.f);
  EXPECT_FLOAT_EQ(roll("still"), 0.f);
  EXPECT_FALSE(std::isnan(roll("still")));
}

TEST(EyeBlink, TheEyeAlwaysOpensAgainToTheWeightItHadBefore) {
  testing_support::TestEngine t;
  ASSERT_NE(t.LoadSceneJson(R"({"objects": [
    {"id": "eye", "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"mesh": "RunnerEye", "blendShapeWeights": [30]}},
      {"type": "EyeBlink", "fields": {"eye": {"ref": "eye"}, "BlendShapeIndex": 0}}]}
  ]})"),
            nullptr);
  const auto* eye = t.World().FindFirst<engine::SkinnedMeshRenderer>();
  float highest = 0.f;
  int closedFrames = 0;
  // Twelve seconds hold several blinks, since blinks are random in time and a short run might see
  // none.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    t.Step();
    highest = std::max(highest, eye->GetBlendShapeWeight(0));
    // The open weight is 30, so the half unit keeps rounding from being counted as a closing eye.
    closedFrames += eye->GetBlendShapeWeight(0) > 30.5f ? 1 : 0;
  }
  EXPECT_GT(highest, 90.f) << "it blinked";
  EXPECT_LT(closedFrames, 60) << "each blink is over in a few frames";
  t.StepSeconds(0.3);
  // Between blinks the weight is the open one (a blink is at most 0.2 s, the pause at least 1.5 s).
  float settled = eye->GetBlendShapeWeight(0);
  // The time reached may fall inside a blink. Forty frames outlast the longest blink of 12 frames
  // and are shorter than the pause of at least 90, so the wait finds the eye open.
  for (int i = 0; i < 40 && settled != 30.f; ++i) {
    t.Step();
    settled = eye->GetBlendShapeWeight(0);
  }
  EXPECT_FLOAT_EQ(settled, 30.f);
}

TEST(Ragdoll, OpensToPhysicsAndClosesToAnimationAndWithoutBodiesOnlySwitchesTheAnimator) {
  testing_support::TestEngine t;
  ASSERT_NE(t.LoadSceneJson(R"({"objects": [
    {"id": "doll", "components": [
      {"type": "Animator", "fields": {"controller": "animations/runner/RunnerAnimator.asset.json"}},
      {"type": "Ragdoll", "fields": {"awakeStatus": "CloseOnAwake", "Rigidbodies": [{"ref": "arm"}], "Colliders": [{"ref": "arm"}]}}],
     "children": [{"id": "arm", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]},
    {"id": "empty", "components": [
      {"type": "Animator", "fields": {"controller": "animations/runner/RunnerAnimator.asset.json"}},
      {"type": "Ragdoll", "fields": {"awakeStatus": "OpenOnAwake"}}]}
  ]})"),
            nullptr);
  // The tests below rely on the objects being found in scene order: the doll first, then the empty
  // one.
  std::vector<nalo::Ragdoll*> dolls;
  t.World().FindAll(dolls);
  ASSERT_EQ(dolls.size(), 2u);
  nalo::Ragdoll& doll = *dolls[0];
  nalo::Ragdoll& empty = *dolls[1];
  const engine::Rigidbody& arm = *doll.Rigidbodies[0];
  // No frame has been stepped, so loading the scene has already applied the awake status.
  EXPECT_TRUE(arm.isKinematic());
  EXPECT_TRUE(doll.Colliders[0]->isTrigger());
  EXPECT_TRUE(doll.GetComponent<engine::Animator>()->enabled());
  std::vector<bool> events;
  // Set after loading, so the close at creation is not recorded and the list holds just the two
  // calls below.
  doll.StatusChangedEvent = [&](bool open) { events.push_back(open); };
  doll.Open();
  EXPECT_FALSE(arm.isKinematic());
  EXPECT_FALSE(doll.Colliders[0]->isTrigger());
  EXPECT_FALSE(doll.GetComponent<engine::Animator>()->enabled());
  doll.Close();
  EXPECT_EQ(events, (std::vector<bool>{true, false}));

  // This ragdoll has no bodies or colliders listed, so the animator is the only thing its opening
  // can change.
  EXPECT_FALSE(empty.GetComponent<engine::Animator>()->enabled()) << "opened at creation";
  bool raised = false;
  empty.StatusChangedEvent = [&](bool) { raised = true; };
  empty.Close();
  EXPECT_TRUE(empty.GetComponent<engine::Animator>()->enabled());
  // The animator did change, yet a ragdoll without bodies does not report it through the event.
  EXPECT_FALSE(raised);
  empty.ApplyForceTargetPart({0, 100, 0});  // no ForcePart: nothing

  // Both lists are already filled, so a search that appended to them would end with two entries
  // each.
  doll.AutoFindReferences();
  EXPECT_EQ(doll.Rigidbodies.size(), 1u);
  EXPECT_EQ(doll.Colliders.size(), 1u);
}

}  // namespace
