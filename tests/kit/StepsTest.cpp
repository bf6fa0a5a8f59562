// Sequences of steps, the countdown timer and the value ranges.

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "kit/Sequence.h"
#include "kit/Steps.h"
#include "kit/Timer.h"
#include "kit/ValueRanges.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using nalo::ExecuteAction;
using nalo::Sequence;
using nalo::Timer;
using nalo::WaitForDuration;

// Ticks `sequence` once a frame (as a sequence player does) until it completes or `limit` frames
// have run; returns the frames run.
int RunToCompletion(testing_support::TestEngine& t, Sequence& sequence, int limit = 600) {
  // The limit turns a sequence that never completes into a wrong frame count instead of an endless
  // loop.
  int frames = 0;
  while (!sequence.IsComplete() && frames < limit) {
    t.Step();
    sequence.Tick(engine::Time::deltaTime());
    ++frames;
  }
  return frames;
}

TEST(Sequence, StepsRunInTurnAndEachHandOverTakesATick) {
  testing_support::TestEngine t;
  // The actions capture this by reference, so each one records the frame in which it ran.
  int frame = 0;
  int ranA = -1;
  int ranB = -1;
  Sequence sequence;
  sequence.AddStep(std::make_unique<ExecuteAction>([&] { ranA = frame; }));
  sequence.AddStep(std::make_unique<WaitForDuration>(0.5f));
  sequence.AddStep(std::make_unique<ExecuteAction>([&] { ranB = frame; }));
  sequence.Start();  // the first frame of the sequence's player
  EXPECT_EQ(ranA, 0) << "the first step starts with the sequence";
  // The sequence moves only when ticked here, once after each engine step, with that step's delta
  // time.
  while (!sequence.IsComplete() && frame < 200) {
    ++frame;
    t.Step();
    sequence.Tick(engine::Time::deltaTime());
  }
  ASSERT_TRUE(sequence.IsComplete());
  // Half a second is 30 frames; the hand-overs to the wait and to B add two.
  EXPECT_GE(ranB, 30);
  // 30 frames and two hand-overs make 32; the extra one allows for rounding in the summed frame
  // times.
  EXPECT_LE(ranB, 33);
  EXPECT_EQ(frame - ranB, 2) << "B completes on its first tick and the next one ends the sequence";
  // Completing does not clear IsRunning, so the end of a sequence has to be read from IsComplete.
  EXPECT_TRUE(sequence.IsRunning());
}

TEST(Sequence, AWaitOfNothingStillTakesTwoTicksAndAnEmptySequenceRunsStraightThrough) {
  testing_support::TestEngine t;
  Sequence wait;
  // The first tick completes the wait and the second finds no further step and ends the sequence.
  wait.AddStep(std::make_unique<WaitForDuration>(0.f));
  wait.Start();
  EXPECT_EQ(RunToCompletion(t, wait), 2);

  Sequence empty;
  empty.Start();
  EXPECT_EQ(RunToCompletion(t, empty), 1);
}

TEST(Sequence, AStartedSequenceRefusesNewStepsAndSequencesNest) {
  testing_support::TestEngine t;
  int inner = 0;
  auto nested = std::make_unique<Sequence>();
  // A Sequence can itself be a step; the outer one takes ownership of it and starts it in its
  // turn.
  nested->AddStep(std::make_unique<ExecuteAction>([&] { ++inner; }));
  Sequence outer;
  ASSERT_TRUE(outer.AddStep(std::move(nested)));
  outer.Start();
  // The refused step is reported by the return value and an error in the log, and the step count
  // stays at 1.
  EXPECT_FALSE(outer.AddStep(std::make_unique<ExecuteAction>([] {})));
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "INVALID_SEQUENCE_OP"));
  EXPECT_EQ(outer.stepCount(), 1);
  RunToCompletion(t, outer);
  EXPECT_TRUE(outer.IsComplete());
  EXPECT_EQ(inner, 1);
}

TEST(Timer, CountsDownOnceAndOnlyRestartCountsAgain) {
  Timer timer(2.f);
  timer.Tick(1.f);
  EXPECT_FLOAT_EQ(timer.Duration(), 2.f) << "a timer not started does not count";
  timer.Start();
  // 0.5 and 2 are exact in binary, so four ticks reach zero without rounding and the stop can be
  // checked to the tick.
  for (int i = 0; i < 3; ++i) timer.Tick(0.5f);
  EXPECT_FALSE(timer.Stopped());
  timer.Tick(0.5f);
  EXPECT_TRUE(timer.Stopped()) << "stops exactly at the fourth tick";
  EXPECT_FLOAT_EQ(timer.Duration(), 0.f);
  EXPECT_FALSE(timer.IsRunning());

  Timer stopped(3.f);
  stopped.Start();
  // One of three seconds passes, then Stop freezes the timer at 2; the later Start and Tick must
  // leave that value alone. Stopped() is thus true with time still left.
  stopped.Tick(1.f);
  stopped.Stop();
  stopped.Start();
  stopped.Tick(1.f);
  EXPECT_TRUE(stopped.Stopped()) << "Start does not resume a stopped timer";
  EXPECT_FLOAT_EQ(stopped.Duration(), 2.f);
  stopped.Restart();
  EXPECT_FALSE(stopped.Stopped());
  EXPECT_FLOAT_EQ(stopped.Duration(), 3.f) << "Restart counts from the full duration";
  stopped.Tick(1.f);
  EXPECT_FLOAT_EQ(stopped.Duration(), 2.f);
}

TEST(ValueRanges, IntRangeDrawsFromMinUpToMaxAndTheOtherRangesClamp) {
  // A fixed seed repeats the same draws each run, and 200 of them are ample for both 3 and 4 to
  // turn up.
  engine::Random::Seed(3);
  const nalo::IntRange range{3, 5};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(range.Value());
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
  // An empty or reversed range has nothing to draw from and gives its min.
  EXPECT_EQ((nalo::IntRange{7, 7}).Value(), 7);
  EXPECT_EQ((nalo::IntRange{7, 2}).Value(), 7);

  // A reversed range has a width of 0, not -3.
  EXPECT_FLOAT_EQ((nalo::FloatRange{5.f, 2.f}).Diff(), 0.f);
  EXPECT_FLOAT_EQ((nalo::FloatRange{2.f, 5.f}).Diff(), 3.f);

  const nalo::ColorRange colors{engine::Color{0.f, 0.f, 0.f, 1.f}, engine::Color{1.f, 0.5f, 0.f, 1.f}};
  // A position past the end is held at 1 and a negative one at 0; halfway, green goes from 0 to
  // 0.5 and gives 0.25.
  const engine::Color past = colors.GetValueAtPercent(1.5f);
  EXPECT_FLOAT_EQ(past.r, 1.f);
  EXPECT_FLOAT_EQ(past.g, 0.5f);
  EXPECT_FLOAT_EQ(colors.GetValueAtPercent(-1.f).r, 0.f);
  EXPECT_FLOAT_EQ(colors.GetValueAtPercent(0.5f).g, 0.25f);
}

}  // namespace
