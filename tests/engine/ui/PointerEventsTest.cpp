/*
 * Sends presses, taps and touches to widgets loaded from JSON and counts which listeners run. Load
 * builds the scene and steps one frame, then each test adds listeners, queues input and steps
 * again, since queued input takes effect in a step. The canvas has no scaler, so pointer pixels
 * and widget centres share the same numbers. Tests that set the global time scale put it back
 * themselves, as UiTest does not.
 */
#include "UiFixture.h"

#include "engine/base/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTweens.h"

#include <vector>

namespace ui_test {
namespace {

using engine::Button;

// A list of components without outer brackets, which Widget pastes in after the RectTransform. The
// Image is the graphic a pointer hits and the button tints.
constexpr std::string_view kButton = R"({"type": "Image"}, {"type": "Button"})";

class PointerEventsTest : public UiTest {};

TEST_F(PointerEventsTest, AClickOnAButtonReachesItsListenerAndANonInteractableOneTakesNone) {
  Load(CanvasScene(Widget("Play", 200, 200, 200, 100, kButton) + "," + Widget("Locked", 500, 200, 200, 100, kButton)));
  int play = 0, locked = 0;
  Get<Button>("Play").onClick.Add([&] { ++play; });
  Get<Button>("Locked").onClick.Add([&] { ++locked; });
  Get<Button>("Locked").SetInteractable(false);

  Tap({200, 200});
  Tap({500, 200});
  Get<Button>("Locked").Click();  // from code: refused alike

  EXPECT_EQ(play, 1);
  EXPECT_EQ(locked, 0);
}

TEST_F(PointerEventsTest, APressThatLeavesTheButtonIsNoClickAndTouchDownFiresAtThePress) {
  Load(CanvasScene(Widget("Play", 200, 200, 200, 100, kButton)));
  int clicks = 0, downs = 0;
  Get<Button>("Play").onClick.Add([&] { ++clicks; });
  Get<Button>("Play").onPointerDown.Add([&] { ++downs; });

  t.Press({200, 200});
  // The press gets a frame of its own, so that onPointerDown and the pressed state can be seen
  // before the release.
  t.Step();
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(Get<Button>("Play").pressed());
  EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget());
  // The button covers x 100 to 300 and y 150 to 250, so this release is well outside it. The
  // pressed state must clear all the same.
  t.Release({600, 900});
  t.Step();

  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Get<Button>("Play").pressed());
}

TEST_F(PointerEventsTest, AButtonTintsItsGraphicForPressedAndDisabledInRealTime) {
  Load(CanvasScene(Widget("Play", 200, 200, 200, 100,
                          R"({"type": "Image"}, {"type": "Button", "fields": {"pressedColor": "#808080", "disabledColor": "#FFFFFF80"}})")));
  auto& image = Get<engine::Graphic>("Play");
  engine::Time::SetTimeScale(0);
  // With the time scale at 0, the tint can change only if its fade runs on real time.
  t.Press({200, 200});
  t.Step(20);
  // Hex 80 is 128, so the red channel goes to 128 / 255, about 0.5.
  EXPECT_NEAR(image.tint().r, 128 / 255.f, 0.01f);
  t.Release({200, 200});
  t.Step(20);
  EXPECT_NEAR(image.tint().r, 1.f, 0.01f);
  Get<Button>("Play").SetInteractable(false);
  t.Step(20);
  // The disabled colour is white at half alpha, so the change shows in alpha while red stays at 1.
  EXPECT_NEAR(image.tint().a, 128 / 255.f, 0.01f);
  // Failed EXPECT checks do not leave the test, so this line is reached and later tests get normal
  // time.
  engine::Time::SetTimeScale(1);
}

TEST_F(PointerEventsTest, AToggleFlipsAtEachClickAndAnInvisibleTouchTargetTakesTheTouch) {
  Load(CanvasScene(Widget("Switch", 200, 200, 100, 50, R"({"type": "TouchTarget"}, {"type": "Toggle"})")));
  auto& toggle = Get<engine::Toggle>("Switch");
  std::vector<bool> seen;
  toggle.onValueChanged.Add([&](bool on) { seen.push_back(on); });
  Tap({200, 200});
  Tap({200, 200});
  // The second argument, false, changes the state without calling the listeners. The list keeps
  // its two entries although the toggle ends up on.
  toggle.SetIsOn(true, false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(PointerEventsTest, ListenersAddedAndRemovedAtRunTimeAreCalledWhileTheyAreAttached) {
  Load(CanvasScene(Widget("Play", 200, 200, 200, 100, kButton)));
  int a = 0, b = 0;
  Button& button = Get<Button>("Play");
  // Add returns the token that Remove needs to find this listener again.
  const auto tokenA = button.onClick.Add([&] { ++a; });
  button.onClick.Add([&] { ++b; });
  button.Click();
  button.onClick.Remove(tokenA);
  // Only the second listener is left, which gives counts of 1 and 2. Click calls the listeners
  // directly, with no frame stepped in between.
  button.Click();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST_F(PointerEventsTest, ACanvasGroupThatIsNotInteractableSilencesTheButtonsBelowIt) {
  // The panel covers the whole 720 x 1280 screen from (0, 0), so a position inside it equals the
  // screen position.
  Load(CanvasScene(Widget("Panel", 360, 640, 720, 1280, R"({"type": "CanvasGroup", "fields": {"interactable": false}})",
                          Widget("Play", 200, 200, 200, 100, kButton))));
  int clicks = 0;
  Get<Button>("Play").onClick.Add([&] { ++clicks; });
  Tap({200, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget());  // still the UI's, not the game's
}

TEST_F(PointerEventsTest, AFadedOverlayThatBlocksNothingLetsTheClickThroughToTheButtonBehindIt) {
  const std::string overlay = Widget(
      "Fade", 360, 640, 720, 1280,
      R"({"type": "Image", "fields": {"color": "#000000"}}, {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": false}}, {"type": "Button"})");
  // The overlay comes after Play among the siblings and is therefore in front. It has a button of
  // its own so that a click it takes can be counted.
  Load(CanvasScene(Widget("Play", 200, 200, 200, 100, kButton) + "," + overlay));
  int play = 0, fade = 0;
  Get<Button>("Play").onClick.Add([&] { ++play; });
  Get<Button>("Fade").onClick.Add([&] { ++fade; });

  Tap({200, 200});
  EXPECT_EQ(play, 1);
  EXPECT_EQ(fade, 0);

  // Blocking again, the overlay in front takes the click even while invisible.
  Get<engine::CanvasGroup>("Fade").blocksRaycasts = true;
  Tap({200, 200});
  EXPECT_EQ(play, 1);
  EXPECT_EQ(fade, 1);
}

TEST_F(PointerEventsTest, TheFrontmostWidgetTakesThePointerByCanvasOrderThenSiblingOrder) {
  // Two canvases over the same spot: the higher sort order is in front whatever the file order.
  const std::string back = R"({"name": "Back canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [)" +
                           Widget("Top", 200, 200, 200, 100, kButton) + "]},";
  // The extra canvas is written before the main one, so file order cannot be what puts it in
  // front. Its order of 5 against 0 decides.
  Load(CanvasScene(Widget("Under", 200, 200, 200, 100, kButton) + "," + Widget("Over", 200, 200, 200, 100, kButton), 0,
                   back));
  int top = 0, over = 0, under = 0;
  Get<Button>("Top").onClick.Add([&] { ++top; });
  Get<Button>("Over").onClick.Add([&] { ++over; });
  Get<Button>("Under").onClick.Add([&] { ++under; });

  Tap({200, 200});
  EXPECT_EQ(top, 1);

  Find("Back canvas").SetActive(false);  // a hidden canvas takes nothing
  Tap({200, 200});
  EXPECT_EQ(over, 1);  // the later sibling is drawn over the earlier one

  Find("Under").transform().SetAsLastSibling();
  Tap({200, 200});
  EXPECT_EQ(under, 1);
}

TEST_F(PointerEventsTest, OfTwoCanvasesWithOneSortOrderTheLaterEnabledIsInFront) {
  const std::string first = R"({"name": "First canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [)" +
                            Widget("Early", 200, 200, 200, 100, kButton) + "]},";
  // The first canvas leaves out its sorting order, so the test relies on the default being 0, the
  // value CanvasScene writes for the other.
  Load(CanvasScene(Widget("Late", 200, 200, 200, 100, kButton), 0, first));
  int early = 0, late = 0;
  Get<Button>("Early").onClick.Add([&] { ++early; });
  Get<Button>("Late").onClick.Add([&] { ++late; });

  Tap({200, 200});
  EXPECT_EQ(late, 1);

  // Switching the canvas off and on enables it again after the other, which moves it to the front
  // without any change to the file order or sort order.
  Find("First canvas").SetActive(false);
  Find("First canvas").SetActive(true);
  Tap({200, 200});
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(PointerEventsTest, TouchesCarryTheirOwnIds) {
  Load(CanvasScene(Widget("Left", 150, 200, 200, 100, kButton) + "," + Widget("Right", 550, 200, 200, 100, kButton)));
  int left = 0, right = 0;
  Get<Button>("Left").onClick.Add([&] { ++left; });
  Get<Button>("Right").onClick.Add([&] { ++right; });
  using K = engine::InputEvent::Kind;
  // Both touches go down in the same frame on different buttons. Lifting 7 clicks Right only,
  // while 3 still holds Left until its own release. The ids are neither consecutive nor counted
  // from zero.
  t.Input().Queue(engine::InputEvent::Touch(K::TouchDown, 3, {150, 200}));
  t.Input().Queue(engine::InputEvent::Touch(K::TouchDown, 7, {550, 200}));
  t.Step();
  t.Input().Queue(engine::InputEvent::Touch(K::TouchUp, 7, {550, 200}));
  t.Step();
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget(3));
  t.Input().Queue(engine::InputEvent::Touch(K::TouchUp, 3, {150, 200}));
  t.Step();
  EXPECT_EQ(left, 1);
}

TEST_F(PointerEventsTest, ARealTimeFadeOfACanvasGroupRunsWhileTheGameIsPaused) {
  Load(CanvasScene(Widget("Panel", 360, 640, 720, 1280, R"({"type": "CanvasGroup"})")));
  engine::CanvasGroup& group = Get<engine::CanvasGroup>("Panel");
  engine::Time::SetTimeScale(0);
  engine::TweenAlpha(group, 0.f, 0.5f).SetEase(engine::Ease::Linear).SetRealTime();
  t.StepSeconds(0.25);
  // Half of a linear fade from 1 to 0. The tolerance allows for frames that do not land exactly on
  // 0.25 s.
  EXPECT_NEAR(group.alpha, 0.5f, 0.1f);
  // This brings the total to 0.6 s, past the 0.5 s duration, so the end value is exact.
  t.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(group.alpha, 0.f);

  // A game-time fade stands still at time scale 0.
  engine::TweenAlpha(group, 1.f, 0.5f);
  // Twice the fade's duration passes, yet none of it counts as game time.
  t.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(group.alpha, 0.f);
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace ui_test
