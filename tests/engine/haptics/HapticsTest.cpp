/*
 * Plays feedback through the static Haptics calls with a test engine behind them, then reads back
 * the on/off switch, the history and the pulses a motor received. The system takes ownership of
 * the fake device, so the device and the fixture share one Motor that the test can still read. A
 * test without UseMotor sees the history alone. A pattern's first pulse comes inside Play and the
 * later ones while the engine is stepped, so the motor tests play, step and then count.
 */
#include "engine/haptics/Haptics.h"

#include "engine/base/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using engine::HapticDevice;
using engine::Haptics;
using engine::HapticsSystem;
using engine::HapticType;
using engine::Prefs;
using testing_support::TestEngine;

// A motor that notes every pulse with the real time it started at.
struct Motor {
  struct Pulse {
    double at;
    float strength;
    int milliseconds;
  };
  std::vector<Pulse> pulses;
  int stops = 0;
};

class FakeDevice final : public HapticDevice {
 public:
  explicit FakeDevice(std::shared_ptr<Motor> motor) : motor_(std::move(motor)) {}
  [[nodiscard]] std::string name() const override { return "test motor"; }
  bool Rumble(float strength, int milliseconds) override {
    motor_->pulses.push_back({engine::Time::realtimeSinceStartup(), strength, milliseconds});
    return true;
  }
  void Stop() override { ++motor_->stops; }

 private:
  std::shared_ptr<Motor> motor_;
};

std::vector<HapticType> PlayedTypes() {
  std::vector<HapticType> types;
  for (const engine::HapticRecord& record : Haptics::History()) types.push_back(record.type);
  return types;
}

class HapticsTest : public ::testing::Test {
 protected:
  void UseMotor() { HapticsSystem::TryCurrent()->UseDevice(std::make_unique<FakeDevice>(motor)); }

  // Members go in reverse order, so the fixture lets go of the motor before the engine shuts down.
  // The device's own share keeps the Motor alive for as long as the device exists.
  TestEngine t;
  std::shared_ptr<Motor> motor = std::make_shared<Motor>();
};

TEST_F(HapticsTest, TheSwitchIsOnUnlessTheStoredValueIsOtherThanOne) {
  struct Case {
    std::optional<int> stored;
    bool enabled;
  };
  // The 2 matters here: the switch compares the stored number with one, so a nonzero value can
  // still mean off.
  for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "nothing stored");
    if (c.stored) {
      Prefs::SetInt(HapticsSystem::kEnabledKey, *c.stored);
    } else {
      Prefs::DeleteKey(HapticsSystem::kEnabledKey);
    }
    Haptics::LoadSettings();
    EXPECT_EQ(Haptics::IsEnabled(), c.enabled);
  }
}

TEST_F(HapticsTest, SwitchingIsStoredAndWrittenToDiskAtOnce) {
  Haptics::SetEnabled(false);
  EXPECT_FALSE(Haptics::IsEnabled());
  // A second store opened on the same file sees what is on disk, not what the engine holds in
  // memory. The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(engine::PreferenceStore(t.DataFolder() / "prefs.json").GetInt(HapticsSystem::kEnabledKey, -1), 0);
  Haptics::SetEnabled(true);
  EXPECT_EQ(engine::PreferenceStore(t.DataFolder() / "prefs.json").GetInt(HapticsSystem::kEnabledKey, -1), 1);
}

TEST_F(HapticsTest, FeedbackIsRecordedInOrderAndNothingWhileSwitchedOff) {
  Haptics::Play(HapticType::Selection);
  // Moves real time on between the first two records; the strict comparison of their times below
  // needs it.
  t.Step();
  Haptics::Play(HapticType::Success);
  Haptics::SetEnabled(false);
  Haptics::Play(HapticType::Failure);
  Haptics::SetEnabled(true);
  Haptics::Play(HapticType::Warning);
  EXPECT_EQ(PlayedTypes(), (std::vector{HapticType::Selection, HapticType::Success, HapticType::Warning}));
  EXPECT_LT(Haptics::History()[0].realTime, Haptics::History()[1].realTime);
  EXPECT_FALSE(Haptics::History()[0].onDevice);
  Haptics::ClearHistory();
  EXPECT_TRUE(Haptics::History().empty());
}

TEST_F(HapticsTest, APatternsPulsesStartOnTheDeviceOnRealTime) {
  UseMotor();
  // With game time frozen, a second pulse can arrive only if the pattern runs on real time. It is
  // due 0.1 s after the start, and the tolerance is one frame of 1/60 s.
  engine::Time::SetTimeScale(0.f);
  const double start = engine::Time::realtimeSinceStartup();
  Haptics::Play(HapticType::Success);
  ASSERT_EQ(motor->pulses.size(), 1u);  // the first pulse at once
  t.StepSeconds(0.09);
  EXPECT_EQ(motor->pulses.size(), 1u);
  t.StepSeconds(0.3);
  ASSERT_EQ(motor->pulses.size(), 2u);
  EXPECT_NEAR(motor->pulses[1].at - start, 0.1, 1.0 / 60);
  EXPECT_LT(motor->pulses[0].strength, motor->pulses[1].strength);
  EXPECT_TRUE(Haptics::History().back().onDevice);
}

TEST_F(HapticsTest, ANewFeedbackReplacesTheRunningPatternAndSwitchingOffStopsIt) {
  UseMotor();
  Haptics::Play(HapticType::Failure);
  Haptics::Play(HapticType::HeavyImpact);
  t.StepSeconds(0.5);
  EXPECT_EQ(motor->pulses.size(), 2u);  // Failure's first, HeavyImpact's only

  Haptics::Play(HapticType::Warning);
  Haptics::SetEnabled(false);
  // Stops are counted from the start of the test, so replacing Failure with HeavyImpact added none
  // besides this one.
  EXPECT_EQ(motor->stops, 1);
  t.StepSeconds(0.5);
  EXPECT_EQ(motor->pulses.size(), 3u);
}

TEST_F(HapticsTest, TheHistoryKeepsOnlyTheMostRecentFeedback) {
  const auto n = static_cast<int>(HapticsSystem::kHistorySize);
  // Six Failures and then n Selections overfill the history by exactly six. Dropping one too few
  // would leave a Failure at the front.
  for (int i = 0; i < n + 6; ++i) Haptics::Play(i < 6 ? HapticType::Failure : HapticType::Selection);
  EXPECT_EQ(Haptics::History().size(), HapticsSystem::kHistorySize);
  EXPECT_EQ(Haptics::History().front().type, HapticType::Selection);
}

TEST_F(HapticsTest, TheDesktopSetUpCanRunTwiceAndFeedbackIsRecordedWithOrWithoutADevice) {
  Haptics::Initialize();
  Haptics::Initialize();
  Haptics::Play(HapticType::MediumImpact);
  EXPECT_EQ(PlayedTypes(), std::vector{HapticType::MediumImpact});
}

TEST(HapticsWithoutAnEngine, NothingPlaysAndTheSwitchReadsOff) {
  Haptics::Initialize();
  Haptics::SetEnabled(true);
  Haptics::Play(HapticType::Success);
  EXPECT_FALSE(Haptics::IsEnabled());
  EXPECT_TRUE(Haptics::History().empty());
}

}  // namespace
