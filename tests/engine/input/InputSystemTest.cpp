/*
 * Queues scripted raw input and checks what each polled frame reports for the pointer, keys,
 * touches and window. Whatever is queued between two polls belongs to one frame, so a press and
 * its release can both show in it. Down and up flags last one frame, while held keys, the held
 * pointer and live touches carry over until a release. Frame() polls once, so calling it is what
 * moves a test on to the next frame.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::InputSystem;
using engine::Key;
using engine::ScriptedInput;
using engine::TouchPhase;

class InputSystemTest : public ::testing::Test {
 protected:
  InputSystemTest() {
    auto source = std::make_unique<ScriptedInput>();
    // The raw pointer is taken before the move, as the InputSystem owns the source from then on.
    // It must not be used once a test has set another source.
    script = source.get();
    input.SetSource(std::move(source));
  }

  // The reference is to the state inside the InputSystem, not to a copy. A test may keep it, and
  // it then shows the newest frame after each further poll.
  const engine::InputState& Frame() {
    input.Poll();
    return input.state();
  }

  // Brace lists give the flags in the order down, held, up. Held describes the end of the frame,
  // so a tap within one frame is {true, false, true}.
  struct Pointer {
    bool down, held, up;
    bool operator==(const Pointer&) const = default;
  };
  Pointer PointerFlags() const {
    const auto& s = input.state();
    return {s.pointerDown(), s.pointerHeld(), s.pointerUp()};
  }

  InputSystem input;
  ScriptedInput* script = nullptr;
};

TEST_F(InputSystemTest, ATapWithinOneFrameReportsDownAndUpAndIsGoneNextFrame) {
  script->PointerDown({10, 20});
  script->PointerUp({12, 22});
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{.down = true, .held = false, .up = true}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(12, 22));
  EXPECT_EQ(input.events().size(), 2u);

  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{false, false, false}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(12, 22)) << "the position stays where it was left";
  EXPECT_TRUE(input.events().empty());
}

TEST_F(InputSystemTest, APressIsHeldAcrossFramesUntilReleased) {
  script->PointerDown({100, 50});
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{true, true, false}));

  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{false, true, false}));

  script->PointerMove({140, 60});
  // Although it starts no new press, its position still counts: the pointer ends at (150, 60), not
  // at the move's (140, 60).
  script->PointerDown({150, 60});  // a second press while held is not a new press
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{false, true, false}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(150, 60));

  script->PointerUp({160, 70});
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{false, false, true}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(160, 70));

  script->PointerUp({0, 0});  // a release without a press
  script->PointerMove({5, 6});
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{false, false, false}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(5, 6)) << "the mouse moves the pointer without a press";
}

TEST_F(InputSystemTest, KeysGoDownAreHeldAndGoUp) {
  script->KeyDown(Key::Space);
  script->KeyDown(Key::F12);
  script->KeyDown(Key::Escape);
  script->KeyUp(Key::Escape);
  const auto& s = Frame();
  EXPECT_TRUE(s.KeyDown(Key::Space) && s.KeyHeld(Key::Space) && !s.KeyUp(Key::Space));
  EXPECT_TRUE(s.KeyDown(Key::F12) && s.KeyHeld(Key::F12));
  EXPECT_TRUE(s.KeyDown(Key::Escape) && !s.KeyHeld(Key::Escape) && s.KeyUp(Key::Escape));
  EXPECT_FALSE(s.KeyHeld(Key::A) || s.KeyDown(Key::Unknown));

  script->KeyDown(Key::Space);  // a key already held
  Frame();
  EXPECT_TRUE(!s.KeyDown(Key::Space) && s.KeyHeld(Key::Space));
  EXPECT_FALSE(s.KeyUp(Key::Escape));

  script->KeyUp(Key::Space);
  script->KeyUp(Key::Z);  // never pressed
  Frame();
  EXPECT_TRUE(s.KeyUp(Key::Space) && !s.KeyHeld(Key::Space));
  EXPECT_FALSE(s.KeyUp(Key::Z));
  EXPECT_TRUE(s.KeyHeld(Key::F12));
}

struct TouchView {
  int id;
  TouchPhase phase;
  glm::vec2 position;
  glm::vec2 delta;
  bool operator==(const TouchView&) const = default;
};

// Copies the touches out in the state's own order, so a test that compares whole lists also checks
// that order.
std::vector<TouchView> Touches(const engine::InputState& s) {
  std::vector<TouchView> out;
  for (int i = 0; i < s.touchCount(); ++i) {
    const engine::Touch& t = s.Touch(i);
    out.push_back({t.id, t.phase, t.position, t.deltaPosition});
  }
  return out;
}

// GoogleTest finds this overload by the argument's type and uses it in failure messages, which
// would otherwise show raw bytes.
void PrintTo(const TouchView& t, std::ostream* os) {
  *os << "{id " << t.id << ", phase " << static_cast<int>(t.phase) << ", (" << t.position.x << ", " << t.position.y
      << "), delta (" << t.delta.x << ", " << t.delta.y << ")}";
}

TEST_F(InputSystemTest, TouchesKeepTheirIdsAndGoThroughTheirPhases) {
  script->TouchDown(3, {10, 10});
  script->TouchDown(7, {50, 50});
  Frame();
  EXPECT_EQ(Touches(input.state()), (std::vector<TouchView>{{3, TouchPhase::Began, {10, 10}, {0, 0}},
                                                            {7, TouchPhase::Began, {50, 50}, {0, 0}}}));

  // Two moves in one frame merge into one. The delta runs from the last frame's position to the
  // final one, (60, 45) - (50, 50) = (10, -5), and finger 3, with no event, turns Stationary.
  script->TouchMove(7, {55, 48});
  script->TouchMove(7, {60, 45});
  Frame();
  EXPECT_EQ(Touches(input.state()), (std::vector<TouchView>{{3, TouchPhase::Stationary, {10, 10}, {0, 0}},
                                                            {7, TouchPhase::Moved, {60, 45}, {10, -5}}}));

  // A lift can carry movement too: (11, 12) - (10, 10) gives the delta (1, 2). Ended and canceled
  // touches are listed for this one frame and are gone in the next.
  script->TouchUp(3, {11, 12});
  script->TouchCancel(7, {60, 45});
  Frame();
  EXPECT_EQ(Touches(input.state()), (std::vector<TouchView>{{3, TouchPhase::Ended, {11, 12}, {1, 2}},
                                                            {7, TouchPhase::Canceled, {60, 45}, {0, 0}}}));

  script->TouchMove(3, {1, 1});  // a finger that is gone
  Frame();
  EXPECT_EQ(input.state().touchCount(), 0);
}

TEST_F(InputSystemTest, TheFirstFingerDrivesThePointerUntilItLifts) {
  script->TouchDown(0, {10, 10});
  script->TouchDown(1, {90, 90});
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{true, true, false}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(10, 10));

  script->TouchMove(1, {80, 80});
  script->PointerMove({300, 300});  // the platform's mouse copy of a finger must not fight it
  // Finger 0 still holds the pointer, so this press is neither a new down nor a change of
  // position; only finger 0's move to (20, 15) counts.
  script->PointerDown({300, 300});
  script->TouchMove(0, {20, 15});
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{false, true, false}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(20, 15));

  script->TouchUp(0, {25, 15});
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{false, false, true}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(25, 15));

  script->TouchMove(1, {70, 70});  // the remaining finger does not take the pointer over
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{false, false, false}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(25, 15));
}

// A touch has a single phase per frame, so the lift waits for the next one. The first frame shows
// Began at (12, 10), the last place before the lift, and the second shows Ended at (14, 10) with
// the delta (2, 0).
TEST_F(InputSystemTest, AFingerTappedWithinOneFrameBeginsNowAndEndsNextFrame) {
  script->TouchDown(0, {10, 10});
  script->TouchMove(0, {12, 10});
  script->TouchUp(0, {14, 10});
  Frame();
  EXPECT_EQ(PointerFlags(), (Pointer{true, false, true})) << "the pointer still reports the tap in one frame";
  EXPECT_EQ(Touches(input.state()), (std::vector<TouchView>{{0, TouchPhase::Began, {12, 10}, {0, 0}}}));

  Frame();
  EXPECT_EQ(Touches(input.state()), (std::vector<TouchView>{{0, TouchPhase::Ended, {14, 10}, {2, 0}}}));
  EXPECT_EQ(PointerFlags(), (Pointer{false, false, false}));

  Frame();
  EXPECT_EQ(input.state().touchCount(), 0);
}

TEST_F(InputSystemTest, AnIdReusedWithinOneFrameBeginsAgainNextFrame) {
  script->TouchDown(0, {10, 10});
  Frame();
  // The old touch's end fills this frame, so the new touch with the same id waits, and its move is
  // folded into its beginning at (205, 200) with no delta. The pointer does not wait: it reports
  // up, down and held together.
  script->TouchUp(0, {10, 10});
  script->TouchDown(0, {200, 200});
  script->TouchMove(0, {205, 200});
  Frame();
  EXPECT_EQ(Touches(input.state()), (std::vector<TouchView>{{0, TouchPhase::Ended, {10, 10}, {0, 0}}}));
  EXPECT_EQ(PointerFlags(), (Pointer{true, true, true}));
  EXPECT_EQ(input.state().pointerPosition(), glm::vec2(205, 200));

  Frame();
  EXPECT_EQ(Touches(input.state()), (std::vector<TouchView>{{0, TouchPhase::Began, {205, 200}, {0, 0}}}));
  Frame();
  EXPECT_EQ(Touches(input.state()), (std::vector<TouchView>{{0, TouchPhase::Stationary, {205, 200}, {0, 0}}}));
}

TEST_F(InputSystemTest, WindowRequestsLastOneFrame) {
  script->ResizeWindow(800, 600);
  script->ResizeWindow(720, 1280);
  script->RequestQuit();
  Frame();
  EXPECT_TRUE(input.state().quitRequested());
  EXPECT_EQ(input.state().windowResized(), glm::ivec2(720, 1280));
  Frame();
  EXPECT_FALSE(input.state().quitRequested());
  EXPECT_FALSE(input.state().windowResized().has_value());
}

TEST_F(InputSystemTest, ANewSourceStartsWithNothingHeld) {
  script->PointerDown({1, 1});
  script->KeyDown(Key::A);
  script->TouchDown(4, {2, 2});
  Frame();
  // The old source can no longer send the releases for what it pressed, so anything carried over
  // here would stay held for good.
  input.SetSource(std::make_unique<ScriptedInput>());
  const auto& s = Frame();
  EXPECT_FALSE(s.pointerHeld());
  EXPECT_FALSE(s.KeyHeld(Key::A));
  EXPECT_EQ(s.touchCount(), 0);

  input.SetSource(nullptr);
  EXPECT_FALSE(Frame().pointerDown()) << "no source gives frames with no input";
}

}  // namespace
