/*
 * Places tweens and callbacks on sequence timelines, steps the clock by frames and compares the
 * animated floats with values worked out by hand. A frame lasts 1/16 second, so 4 frames are 0.25
 * s and the chosen durations end on whole frames. Tweens are added before the first frame, because
 * a started sequence refuses more. From then on the sequence drives its children, and loops,
 * completion and destroyed targets are tested through it.
 */
#include "TweenFixture.h"

#include "engine/scene/World.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::EulerToQuat;
using engine::LogLevel;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

class SequenceTest : public TweenTest {
 protected:
  // The lambdas keep a reference to value, so it must outlive the tween; the fixture's floats do.
  // Linear easing makes the value a plain fraction of the elapsed time, which the tests rely on.
  Tween Linear(float& value, float end, float seconds) {
    return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
        .SetEase(Ease::Linear);
  }
  float a = 0, b = 0, c = 0, d = 0;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnOneTimeline) {
  int called = 0, completed = 0;
  Sequence s = Tweens::NewSequence();
  // The timeline in seconds: a runs 0 to 0.5 with b beside it from 0 to 0.25, the interval lasts
  // until 0.75, c runs 0.75 to 1, and the callback sits at 1. d runs 0.125 to 0.25.
  s.Append(Linear(a, 1, 0.5f))
      .Join(Linear(b, 2, 0.25f))
      .AppendInterval(0.25f)
      .Append(Linear(c, 1, 0.25f))
      .Insert(0, Linear(d, 1, 0.125f).SetDelay(0.125f))  // the delay moves it to 0.125
      .AppendCallback([&] { ++called; });
  s.OnComplete([&] { ++completed; });
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Frames(2);
  EXPECT_FLOAT_EQ(d, 0);
  Frames(2);  // 0.25 s
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 2);
  EXPECT_FLOAT_EQ(d, 1);
  Frames(8);  // 0.75 s: the interval is over, c has not moved
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(c, 0);
  Frames(2);
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_EQ(called, 0);
  Frames(2);
  EXPECT_FLOAT_EQ(c, 1);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.isActive());
  Frames(4);
  EXPECT_EQ(called, 1);
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
  Sequence s = Tweens::NewSequence();
  // Each prepend shifts what is already there. After the first, b runs 0 to 0.25 and a 0.25 to
  // 0.5; after the interval, b starts at 0.25 and a at 0.5.
  s.Append(Linear(a, 1, 0.25f)).Prepend(Linear(b, 1, 0.25f)).PrependInterval(0.25f);
  Frames(4);
  EXPECT_FLOAT_EQ(b, 0);
  Frames(4);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FLOAT_EQ(a, 0);
  Frames(4);
  EXPECT_FLOAT_EQ(a, 1);
}

TEST_F(SequenceTest, AnEndlessSwingAlternatesBetweenItsSides) {
  // The swing: a first turn to -30 degrees, then forever to +30 and back, one second each way.
  engine::Transform& target = object.transform();
  const float angle = 30;
  // The sequence is built in the completion callback, so its first turn starts from -30 degrees
  // and not from the rest position.
  Tweens::LocalRotate(target, glm::vec3(0, 0, -angle), 0.5f).SetEase(Ease::InOutQuint).OnComplete([&target, angle] {
    Sequence swing = Tweens::NewSequence();
    swing.Append(Tweens::LocalRotate(target, glm::vec3(0, 0, angle), 1).SetEase(Ease::InOutQuint))
        .Append(Tweens::LocalRotate(target, glm::vec3(0, 0, -angle), 1).SetEase(Ease::InOutQuint));
    swing.SetLoops(-1).SetId("Swing");
  });
  Frames(8);
  EXPECT_TRUE(SameRotation(target.localRotation(), EulerToQuat({0, 0, -angle})));
  // The sequence starts in the next frame; sample each side a frame early (InOutQuint is flat there).
  for (int side = 0; side < 6; ++side) {
    Frames(16);
    const float expected = side % 2 == 0 ? angle : -angle;
    EXPECT_TRUE(SameRotation(target.localRotation(), EulerToQuat({0, 0, expected}), 1e-3f)) << "side " << side;
  }
  EXPECT_TRUE(Tweens::IsTweening("Swing"));
}

TEST_F(SequenceTest, CallbacksFireOncePerPassOfALoopingSequence) {
  struct Case {
    LoopType type;
    int loops;
  };
  for (const Case& k : {Case{LoopType::Restart, 3}, Case{LoopType::Yoyo, 2}, Case{LoopType::Yoyo, 3}}) {
    SCOPED_TRACE(static_cast<int>(k.type) * 10 + k.loops);
    // The cases share this member, and the tween starts from its current value, so it must be back
    // at 0.
    a = 0;
    int called = 0, steps = 0, completed = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1, 0.25f)).InsertCallback(0.125f, [&] { ++called; });
    s.SetLoops(k.loops, k.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completed; });
    // Well beyond the longest case, 3 passes of 0.25 s, so an extra pass or callback would be
    // counted too.
    Seconds(2);
    EXPECT_EQ(called, k.loops);
    EXPECT_EQ(steps, k.loops);
    EXPECT_EQ(completed, 1);
    // Yoyo ends where its last pass ends: back at the start after an even number of passes.
    const bool endsAtStart = k.type == LoopType::Yoyo && k.loops % 2 == 0;
    EXPECT_FLOAT_EQ(a, endsAtStart ? 0 : 1);
  }
}

TEST_F(SequenceTest, ARestartingSequencePlaysItsChildrenFromTheirStartEachLoop) {
  std::vector<float> seen;
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(a, 1, 0.25f)).Append(Linear(b, 1, 0.25f)).SetLoops(2);
  for (int i = 0; i < 8; ++i) {
    Frames(2);
    // Packs both floats into one number: 6 is a = 1 with b = 0.5. The fourth sample falls on the
    // loop point and shows the restart, 0; the last has no loop after it and stays at 11.
    seen.push_back(a + 10 * b);
  }
  // a then b rise; at the loop both go back to 0 and rise again.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 6, 0, 0.5f, 1, 6, 11}));
}

TEST_F(SequenceTest, CompletingASequenceJumpsEveryChildToItsEnd) {
  for (bool withCallbacks : {false, true}) {
    SCOPED_TRACE(withCallbacks);
    a = b = 0;
    int called = 0, childDone = 0, completed = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1, 0.5f).OnComplete([&] { ++childDone; }))
        .AppendCallback([&] { ++called; })
        .Append(Linear(b, 2, 0.5f));
    s.SetId("Seq").OnComplete([&] { ++completed; });
    Frames(2);
    // The sequence counts as one, whatever it holds. At this point a is a quarter done and b has
    // not begun, yet both must land on their ends.
    EXPECT_EQ(Tweens::Complete("Seq", withCallbacks), 1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
    const int expected = withCallbacks ? 1 : 0;
    EXPECT_EQ(called, expected);
    EXPECT_EQ(childDone, expected);
    EXPECT_EQ(completed, expected);
  }
}

TEST_F(SequenceTest, ASequenceCanHoldAnotherSequence) {
  Sequence inner = Tweens::NewSequence();
  inner.Append(Linear(a, 1, 0.25f)).Append(Linear(b, 1, 0.25f));
  Sequence outer = Tweens::NewSequence();
  // One pass takes 0.25 + 0.5 = 0.75 s, or 12 frames. The second runs backwards through the inner
  // sequence as well, so b falls first, then a, then c.
  outer.Append(Linear(c, 1, 0.25f)).Append(inner).SetLoops(2, LoopType::Yoyo);
  Frames(12);
  EXPECT_FLOAT_EQ(c + a + b, 3);
  Frames(2);
  EXPECT_FLOAT_EQ(b, 0.5f);  // playing backwards: b first
  EXPECT_FLOAT_EQ(a, 1);
  Frames(10);
  EXPECT_FLOAT_EQ(c + a + b, 0);
  EXPECT_FALSE(outer.isActive());
}

TEST_F(SequenceTest, TweensInsideASequenceAreControlledThroughIt) {
  Tween child = Linear(a, 1, 0.5f).SetId("Child");
  Sequence s = Tweens::NewSequence();
  s.Append(child);
  EXPECT_TRUE(child.isInSequence());
  EXPECT_FALSE(Tweens::IsTweening("Child"));
  // Once in a sequence, a tween is no longer found by its id, so there is nothing to kill.
  EXPECT_EQ(Tweens::Kill("Child"), 0);
  child.Kill();
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "through its sequence"));
  Frames(1);
  // A started sequence is fixed.
  s.Append(Linear(b, 1, 0.5f));
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "the sequence has started"));
  // Nine frames in total cover the child's 0.5 s. Reaching 1 shows that the direct Kill above had
  // no effect beyond the warning.
  Frames(8);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FALSE(child.isActive());
}

TEST_F(SequenceTest, ASequenceLosesOnlyTheChildWhoseTargetIsDestroyed) {
  engine::GameObject& doomed = t.World().CreateObject("Doomed");
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Move(doomed.transform(), {0, 1, 0}, 0.25f)).Append(Linear(a, 1, 0.25f));
  Frames(1);
  t.World().DestroyImmediate(doomed);
  // The removed child's time slot is not expected to hold up the rest: 9 frames reach past 0.5 s,
  // where a's tween ends.
  Frames(8);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(t.Log().Count(LogLevel::Warning) + t.Log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tween_test
