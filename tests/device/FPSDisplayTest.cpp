/*
 * Runs a frame-rate display on a simulated engine and reads back the text and colour it gives the
 * label on the same object. A test steps frames of a fixed length, so the rate is known
 * beforehand, and compares the label with the mean over the display's ring of recent frames. The
 * last test leaves the label out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "device/FPSDisplay.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;
using nalo::FPSDisplay;
using testing_support::TestEngine;

const Color kRed = Color::Red();
const Color kYellow{1.f, 0.92f, 0.016f, 1.f};
const Color kGreen = Color::Green();
const Color kUntouched{0.2f, 0.4f, 0.6f, 1.f};

class FPSDisplayTest : public ::testing::Test {
 protected:
  FPSDisplayTest() {
    engine::GameObject& object = t.World().CreateObject("FPS");
    label = object.AddComponent<engine::Label>();
    label->SetColor(kUntouched);
    display = object.AddComponent<FPSDisplay>();
    // Each number is the least mean for its colour: 40 reaches 32 but not 55, so it shows yellow.
    display->fpsColors = {{kRed, 0}, {kYellow, 32}, {kGreen, 55}};
  }

  // Frame times of a power of two give exact rates: 1/64 s is 64 frames per second.
  void RunAt(int framesPerSecond, int frames = FPSDisplay::kBufferSize) { t.Step(frames, 1.0 / framesPerSecond); }

  TestEngine t;
  engine::Label* label = nullptr;
  FPSDisplay* display = nullptr;
};

TEST_F(FPSDisplayTest, AtOneHundredFiftyFramesPerSecondItShowsNinetyNine) {
  RunAt(150);
  // 1/150 s has no exact binary form, so the mean may come out as 149; the text stops at 99 either
  // way.
  EXPECT_GE(display->AverageFPS(), 149);
  EXPECT_EQ(label->text(), "99");
  EXPECT_EQ(label->color, kGreen);
}

TEST_F(FPSDisplayTest, TheTextTakesTheHighestColourBandTheMeanReaches) {
  struct Case {
    int framesPerSecond;
    const char* text;
    Color color;
  };
  for (const Case& c :
       {Case{16, "16", kRed}, Case{32, "32", kYellow}, Case{40, "40", kYellow}, Case{64, "64", kGreen}}) {
    // A full ring of frames pushes out the rates of the case before.
    RunAt(c.framesPerSecond);
    EXPECT_EQ(label->text(), c.text) << c.framesPerSecond;
    EXPECT_EQ(label->color, c.color) << c.framesPerSecond;
  }
}

TEST_F(FPSDisplayTest, BelowEveryBandTheColourStaysAsItWas) {
  display->fpsColors = {{kYellow, 30}, {kGreen, 55}};
  RunAt(16);
  EXPECT_EQ(label->text(), "16");
  EXPECT_EQ(label->color, kUntouched);
}

TEST_F(FPSDisplayTest, TheFigureClimbsDuringTheFirstSixtyFramesAsUnwrittenSlotsCountZero) {
  RunAt(64, 30);
  // 30 slots of 64 and 30 of zero: 1920 / 60 = 32.
  EXPECT_EQ(label->text(), "32");
  RunAt(64, 30);
  EXPECT_EQ(label->text(), "64");
}

TEST_F(FPSDisplayTest, AFrameWithoutTimeIsSkippedInsteadOfCountingAsAWildRate) {
  RunAt(64);
  t.Step(3, 0.0);
  EXPECT_EQ(display->AverageFPS(), 64);
  EXPECT_EQ(label->text(), "64");
  // The skipped frames took no slot: 30 frames at 16 replace exactly half the ring.
  RunAt(16, 30);
  // (30 * 64 + 30 * 16) / 60 = 40. Three zero slots among them would have given 2208 / 60, which
  // is below 37.
  EXPECT_EQ(display->AverageFPS(), 40);
}

TEST(FPSDisplayAlone, WithoutALabelItWarnsAndRunsOn) {
  TestEngine t;
  t.World().CreateObject("FPS").AddComponent<FPSDisplay>();
  t.Step(5);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "has no Label beside it"));
}

}  // namespace
