/*
 * Checks the feedback of a button that cannot be used: its image flashes red while the button
 * swells to 1.2 times its scale, then both go back. The tests step the engine in fixed slices of
 * the flash and read colour and scale at the peak and after the end. They also press again
 * halfway, destroy the image during the flash, and leave the image out.
 */
#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "device/ExtensionFunctions.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;
using nalo::ExtensionFunctions::ButtonNotFunctionalFeedback;
using testing_support::TestEngine;

const Color kStart{0.2f, 0.4f, 0.8f, 1.f};
constexpr double kQuarterFlash = 0.06;  // seconds: half of one way

void ExpectColorNear(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-3f);
  EXPECT_NEAR(actual.g, expected.g, 1e-3f);
  EXPECT_NEAR(actual.b, expected.b, 1e-3f);
  EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

class ButtonFeedbackTest : public ::testing::Test {
 protected:
  ButtonFeedbackTest() {
    engine::GameObject& object = t.World().CreateObject("Buy");
    image = object.AddComponent<engine::UiImage>();
    image->color = kStart;
    button = object.AddComponent<engine::Button>();
    // A scale other than 1 shows that the swell is relative: the peak is 2 * 1.2 = 2.4, and the
    // way back ends at 2.
    object.transform().SetLocalScale(glm::vec3(2.f));
  }
  // The time scale is global, so it is restored here even when an assertion ends a test early;
  // otherwise the next test would start paused.
  ~ButtonFeedbackTest() override { engine::Time::SetTimeScale(1.f); }

  [[nodiscard]] float Scale() const { return button->transform().localScale().x; }

  TestEngine t;
  engine::UiImage* image = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(ButtonFeedbackTest, ARefusedButtonFlashesRedAndSwellsThereAndBackEvenWhileTheGameIsPaused) {
  engine::Time::SetTimeScale(0.f);
  ButtonNotFunctionalFeedback(*button);
  // Two steps of 0.06 s make the 0.12 s of one way, so this is the peak. The three steps further
  // down reach 0.3 s, past the end at 0.24 s.
  t.Step(2, kQuarterFlash);
  ExpectColorNear(image->color, Color::Red());
  EXPECT_NEAR(Scale(), 2.4f, 1e-3f);
  t.Step(3, kQuarterFlash);
  ExpectColorNear(image->color, kStart);
  EXPECT_FLOAT_EQ(Scale(), 2.f);
  EXPECT_FALSE(engine::Tweens::IsTweening(*button));
}

TEST_F(ButtonFeedbackTest, PressingTwiceQuicklyRestartsTheFlashFromTheStartingColourAndScale) {
  ButtonNotFunctionalFeedback(*button);
  t.Step(1, kQuarterFlash);
  ASSERT_GT(Scale(), 2.f);
  // The second press must first put back the original colour and scale; taking the current ones as
  // the start would leave the button larger and reddish for good.
  ButtonNotFunctionalFeedback(*button);
  ExpectColorNear(image->color, kStart);
  EXPECT_FLOAT_EQ(Scale(), 2.f);
  // At the peak the swell is 1.2 times the button's own scale, not of the half-swollen one.
  t.Step(2, kQuarterFlash);
  EXPECT_NEAR(Scale(), 2.4f, 1e-3f);
  ExpectColorNear(image->color, Color::Red());
  t.Step(3, kQuarterFlash);
  EXPECT_FLOAT_EQ(Scale(), 2.f);
  ExpectColorNear(image->color, kStart);
}

TEST(ButtonFeedback, AButtonWhoseImageIsDestroyedMidFlashStillSwellsBack) {
  TestEngine t;
  engine::GameObject& imageObject = t.World().CreateObject("Icon");
  auto* image = imageObject.AddComponent<engine::UiImage>();
  auto* button = t.World().CreateObject("Buy").AddComponent<engine::Button>();
  button->targetGraphic = image;
  ButtonNotFunctionalFeedback(*button);
  t.Step(1, kQuarterFlash);
  // The image is on its own object, so destroying it leaves the button alive with its scale tween
  // still running.
  t.World().Destroy(imageObject);
  t.Step(5, kQuarterFlash);
  // A new object has scale 1, and six steps, 0.36 s, are more than the whole flash needs.
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.f);
  EXPECT_FALSE(engine::Tweens::IsTweening(*button));
}

TEST(ButtonFeedback, AButtonWithoutAGraphicOnlySwells) {
  TestEngine t;
  auto* button = t.World().CreateObject("Buy").AddComponent<engine::Button>();
  ButtonNotFunctionalFeedback(*button);
  t.Step(2, kQuarterFlash);
  EXPECT_NEAR(button->transform().localScale().y, 1.2f, 1e-3f);
}

}  // namespace
