/*
 * Checks scheduled callbacks by running a test engine frame by frame and looking at what fired.
 * WaitAndInvoke takes a callback, a delay in seconds, a flag for real instead of game time, and a
 * number of repeats after the first call; the generic form also carries a value to the callback.
 * The tests schedule through static calls, step the engine past the due time, then compare
 * counters or recorded game times. KillAll is the way they cancel what is still pending.
 */
#include "core/DelayManager.h"

#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using nalo::DelayManager;
using testing_support::TestEngine;

class DelayManagerTest : public ::testing::Test {
 protected:
  TestEngine t;
  std::vector<double> calls;  // game time of each call

  // The returned callback writes to the fixture's list, so it must not run after the fixture is
  // gone.
  std::function<void()> Recorder() {
    return [this] { calls.push_back(engine::Time::time()); };
  }
};

TEST_F(DelayManagerTest, ADelayOfZeroOrLessOrWithoutCallbackSchedulesNothing) {
  for (float t : {0.f, -1.f}) DelayManager::WaitAndInvoke(Recorder(), t);
  // The delay here is valid, so the empty callback alone has to prevent scheduling.
  DelayManager::WaitAndInvoke(std::function<void()>{}, 0.1f);
  DelayManager::WaitAndInvoke<int>([this](int) { calls.push_back(0); }, 1, 0.f);
  t.StepSeconds(2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DelayManagerTest, RepeatTwoCallsThreeTimesEachDelayAfterThePrevious) {
  DelayManager::WaitAndInvoke(Recorder(), 0.5f, false, 2);
  t.StepSeconds(3);
  ASSERT_EQ(calls.size(), 3u);
  const double frame = TestEngine::kFrameSeconds;
  // Calls are due at 0.5, 1.0 and 1.5 s. A delay can end only on a frame and the next one starts
  // from there, so lateness adds up: one frame is allowed for the first call, three for the third.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(calls[static_cast<size_t>(i)], 0.5 * (i + 1), (i + 1) * frame + 1e-6) << i;
}

TEST_F(DelayManagerTest, AtTimeScaleZeroOnlyTheRealTimeDelayFires) {
  int game = 0;
  int real = 0;
  DelayManager::WaitAndInvoke([&] { ++game; }, 0.2f, false);
  DelayManager::WaitAndInvoke([&] { ++real; }, 0.2f, true);
  engine::Time::SetTimeScale(0.f);
  t.StepSeconds(1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  engine::Time::SetTimeScale(1.f);
  // The paused delay was held, not dropped: once game time runs again, 0.5 s covers its 0.2 s.
  t.StepSeconds(0.5);
  EXPECT_EQ(game, 1);
}

TEST_F(DelayManagerTest, TheGenericFormPassesItsValue) {
  std::vector<int> seen;
  DelayManager::WaitAndInvoke<int>([&](int v) { seen.push_back(v); }, 7, 0.1f, false, 1);
  t.StepSeconds(1);
  EXPECT_EQ(seen, (std::vector<int>{7, 7}));
}

TEST_F(DelayManagerTest, KillAllStopsEndlessAndGenericDelaysIncludingLaterRepeats) {
  int endless = 0;
  int generic = 0;
  int once = 0;
  DelayManager::WaitAndInvoke([&] { ++endless; }, 0.1f, false, -1);
  // Due at 0.25, 0.5 and 0.75 s, so two calls fall within the 0.6 s stepped below.
  DelayManager::WaitAndInvoke<int>([&](int) { ++generic; }, 1, 0.25f, true, 5);
  DelayManager::WaitAndInvoke([&] { ++once; }, 5.f);
  t.StepSeconds(0.6);
  EXPECT_GE(endless, 5);  // still going after several periods
  EXPECT_EQ(generic, 2);  // fired, with repeats pending
  DelayManager::KillAll();
  const int endlessAtKill = endless;
  t.StepSeconds(6);
  EXPECT_EQ(endless, endlessAtKill);
  EXPECT_EQ(generic, 2);
  EXPECT_EQ(once, 0);
}

TEST_F(DelayManagerTest, DelaysLiveOnAPersistentCarrierAndSurviveSceneLoads) {
  int calls = 0;
  DelayManager::WaitAndInvoke([&] { ++calls; }, 0.5f);
  engine::GameObject* carrier = t.World().persistentScene().FindObject("Delay Manager");
  ASSERT_NE(carrier, nullptr);
  EXPECT_NE(carrier->GetComponent<DelayManager>(), nullptr);
  t.LoadSceneJson(R"({"objects": []})", "Next");
  t.StepSeconds(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayManagerTest, ACallbackThatThrowsEndsItsDelayWithoutFurtherRepeats) {
  int calls = 0;
  DelayManager::WaitAndInvoke(
      [&] {
        ++calls;
        throw std::runtime_error("broken callback");
      },
      0.1f, false, 3);
  // One second has room for all four calls at 0.1 s apart, so a count of one shows the repeats
  // ended.
  t.StepSeconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Exception, "broken callback"));
}

}  // namespace
