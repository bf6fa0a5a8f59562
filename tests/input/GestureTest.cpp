#include "InputFixture.h"

#include "input/BasicSwipeDetector.h"
#include "input/SlideInputManager.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <vector>

namespace input_test {
namespace {

using nalo::SwipeDirection;

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// ---- slides ----

class SlideTest : public InputTest, public ::testing::WithParamInterface<Pointer> {};

TEST_P(SlideTest, EveryHeldFrameSendsMovementSinceThePressAndDeltaSinceTheLastSlide) {
  Add<nalo::SlideInputManager>();
  const Pointer p = GetParam();
  Down(p, {100, 100});
  Move(p, {115, 120});
  Move(p, {130, 140});
  t.Step();  // held without moving
  Up(p, {130, 140});
  t.Step(3);

  ASSERT_EQ(slides.size(), 4u);  // none on the release frame or after it
  const struct {
    glm::vec2 movement, normalized, delta;
  } expected[] = {
      {{0, 0}, {0, 0}, {0, 0}},  // the press frame
      {{15, 20}, {0.6f, 0.8f}, {15, 20}},
      {{30, 40}, {0.6f, 0.8f}, {15, 20}},
      {{30, 40}, {0.6f, 0.8f}, {0, 0}},
  };
  for (std::size_t i = 0; i < slides.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectVec(slides[i].movement, expected[i].movement);
    ExpectVec(slides[i].normalizedMovement, expected[i].normalized);
    ExpectVec(slides[i].delta, expected[i].delta);
  }
}

TEST_P(SlideTest, ASecondPressMeasuresFromItsOwnPressPoint) {
  Add<nalo::SlideInputManager>();
  Stroke(GetParam(), {100, 100}, {200, 100});
  slides.clear();
  Down(GetParam(), {400, 300});
  Move(GetParam(), {400, 310});
  ASSERT_EQ(slides.size(), 2u);
  ExpectVec(slides[0].delta, {0, 0});
  ExpectVec(slides[1].movement, {0, 10});
  ExpectVec(slides[1].delta, {0, 10});
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, SlideTest, ::testing::Values(Pointer::Mouse, Pointer::Finger),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST_F(InputTest, ATinyMovementHasNoDirectionAndADisabledSlideManagerSendsNothing) {
  auto& manager = Add<nalo::SlideInputManager>();
  Down(Pointer::Mouse, {100, 100});
  Move(Pointer::Mouse, {100.000001f, 100});
  ASSERT_EQ(slides.size(), 2u);
  ExpectVec(slides[1].normalizedMovement, {0, 0});

  manager.SetEnabled(false);
  Move(Pointer::Mouse, {150, 100});
  EXPECT_EQ(slides.size(), 2u);
}

// ---- swipes ----

struct SwipeCase {
  glm::vec2 travel;  // release point minus press point, pixels
  std::optional<SwipeDirection> direction;
};

const SwipeCase kSwipeCases[] = {
    {{0, 0}, std::nullopt},     {{20, 0}, std::nullopt},  // the threshold is strict
    {{21, 0}, SwipeDirection::Right}, {{-21, 0}, SwipeDirection::Left},
    {{0, 21}, SwipeDirection::Up},    {{0, -21}, SwipeDirection::Down},
    {{30, 30}, SwipeDirection::Right},  // a tie goes to the horizontal axis
    {{-30, -30}, SwipeDirection::Left}, {{-10, -50}, SwipeDirection::Down},
    {{15, 80}, SwipeDirection::Up},
};

// The three ways a swipe is made: the primary pointer from the mouse or a finger, and the touch
// step of the base detector (releases only, so a stroke gives at most one swipe).
enum class SwipePath { BasicMouse, BasicFinger, Touches };

class SwipeTest : public InputTest, public ::testing::WithParamInterface<SwipePath> {
 protected:
  void SetUp() override {
    if (GetParam() == SwipePath::Touches) {
      Add<nalo::SwipeDetector>().detectSwipeOnlyAfterRelease = true;
    } else {
      Add<nalo::BasicSwipeDetector>();
    }
  }
  Pointer pointer() const { return GetParam() == SwipePath::BasicMouse ? Pointer::Mouse : Pointer::Finger; }
};

TEST_P(SwipeTest, AStrokeGivesTheWayThePointerTravelledFromItsPressToItsRelease) {
  const glm::vec2 press{300, 600};
  for (const SwipeCase& c : kSwipeCases) {
    SCOPED_TRACE(testing::Message() << "travel " << c.travel.x << ", " << c.travel.y);
    swipes.clear();
    Stroke(pointer(), press, press + c.travel);
    if (!c.direction) {
      EXPECT_TRUE(swipes.empty());
      continue;
    }
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].Direction, *c.direction);
    ExpectVec(swipes[0].StartPosition, press);
    ExpectVec(swipes[0].EndPosition, press + c.travel);
  }
}

INSTANTIATE_TEST_SUITE_P(AllPaths, SwipeTest,
                         ::testing::Values(SwipePath::BasicMouse, SwipePath::BasicFinger, SwipePath::Touches),
                         [](const auto& info) {
                           switch (info.param) {
                             case SwipePath::BasicMouse: return std::string("BasicMouse");
                             case SwipePath::BasicFinger: return std::string("BasicFinger");
                             default: return std::string("Touches");
                           }
                         });

TEST_F(InputTest, APointerSwipeComesAtTheReleaseOnlyAndSwipingSpansThePress) {
  auto& detector = Add<nalo::BasicSwipeDetector>();
  Down(Pointer::Mouse, {100, 100});
  EXPECT_TRUE(detector.Swiping);
  Move(Pointer::Mouse, {300, 100});
  EXPECT_TRUE(swipes.empty());
  Up(Pointer::Mouse, {300, 100});
  EXPECT_FALSE(detector.Swiping);
  EXPECT_EQ(swipes.size(), 1u);
}

TEST_F(InputTest, ALongTouchDragSwipesOncePerStretchEachFromWhereTheLastWasDetected) {
  Add<nalo::SwipeDetector>();  // swipes while the touch moves
  Stroke(Pointer::Finger, {0, 500}, {100, 500}, 10);  // 10 pixels a frame

  ASSERT_EQ(swipes.size(), 3u);  // at 30, 60 and 90; the last 10 pixels are too short
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(swipes[i].Direction, SwipeDirection::Right);
    ExpectVec(swipes[i].StartPosition, {30.f * i, 500});
    ExpectVec(swipes[i].EndPosition, {30.f * (i + 1), 500});
  }
}

TEST_F(InputTest, TwoSwipeDetectorsBothRaiseTheGlobalEventAndTheTouchStepIgnoresTheMouse) {
  Add<nalo::BasicSwipeDetector>("first");
  Add<nalo::BasicSwipeDetector>("second");
  Add<nalo::SwipeDetector>("touches");
  Stroke(Pointer::Mouse, {100, 100}, {100, 200});
  ASSERT_EQ(swipes.size(), 2u);
  EXPECT_EQ(swipes[1].Direction, SwipeDirection::Up);
}

// ---- presses a detector did not see begin ----

TEST_F(InputTest, APressBegunWhileTheDetectorsWereOffGivesNoGestureAndNoJump) {
  std::vector<engine::GameObject*> detectors{&Add<nalo::SlideInputManager>("slides").gameObject(),
                                             &Add<nalo::BasicSwipeDetector>("pointer swipes").gameObject(),
                                             &Add<nalo::SwipeDetector>("touch swipes").gameObject(),
                                             &Add<nalo::TapDetector>("taps").gameObject()};
  // A long press that every detector sees: a tap, no swipe.
  Down(Pointer::Finger, {500, 500});
  t.Step(10);
  Up(Pointer::Finger, {500, 500});
  ASSERT_EQ(taps, 1);
  ASSERT_TRUE(swipes.empty());

  for (engine::GameObject* d : detectors) d->SetActive(false);
  Down(Pointer::Finger, {100, 100});
  Move(Pointer::Finger, {200, 100});
  for (engine::GameObject* d : detectors) d->SetActive(true);
  slides.clear();
  Move(Pointer::Finger, {210, 100});
  Move(Pointer::Finger, {230, 100});
  t.Step(10);
  Up(Pointer::Finger, {400, 100});

  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(swipes.empty());
  ASSERT_GE(slides.size(), 2u);
  ExpectVec(slides[0].delta, {0, 0});  // not from where the last press was
  ExpectVec(slides[1].delta, {20, 0});
  for (const nalo::SlideData& slide : slides) ExpectVec(slide.movement, {0, 0});  // no press point
}

// ---- taps ----

TEST_F(InputTest, APressIsATapOnlyWhenItsGameTimeReachesTheThreshold) {
  Add<nalo::TapDetector>();
  const struct {
    // Frames of 0.06 s stepped from the press to the release; the press frame's time does not
    // count and the release frame's does, so the press lasts heldFrames x 0.06 s.
    int heldFrames;
    float timeScale;
    bool tap;
  } cases[] = {
      {0, 1, false},  // pressed and released in one frame
      {1, 1, false},  // 0.06 s
      {2, 1, true},   // 0.12 s
      {30, 0, false},  // the timer stands still at time scale 0
      {4, 0.5f, true},  // 0.12 s of game time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heldFrames << " frames at time scale " << c.timeScale);
    taps = 0;
    engine::Time::SetTimeScale(c.timeScale);
    t.Input().PointerDown({200, 200});
    t.Step(c.heldFrames, 0.06);
    Up(Pointer::Mouse, {200, 200}, 0.06);
    EXPECT_EQ(taps, c.tap ? 1 : 0);
  }
}

TEST_F(InputTest, AFingerTapsLikeTheMouse) {
  Add<nalo::TapDetector>();
  Down(Pointer::Finger, {200, 200}, 0.06);
  t.Step(1, 0.06);
  Up(Pointer::Finger, {200, 200}, 0.06);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace input_test
