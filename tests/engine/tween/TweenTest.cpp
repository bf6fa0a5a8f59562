/*
 * Steps tweens through an engine without a window and compares the tweened values with numbers
 * worked out by hand. A test creates its tweens, advances a counted number of 1/16 s frames, then
 * reads what the setters wrote, so a duration of 0.25 s means exactly 4 frames. Values live in the
 * fixture's holder, in the object's transform or in locals captured by reference, which have to
 * stay in scope while frames are stepped. The time scale is global state, which the fixture's
 * destructor puts back to 1.
 */
#include "TweenFixture.h"

#include "engine/tween/EaseCurve.h"

namespace tween_test {
namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Time;
using engine::Tween;
using engine::Tweens;

// The getter supplies the start value 2, so halfway through the tween reads 2 + (10 - 2) * 0.5 =
// 6. The last 4 frames run past the end to show that the callback fires once and the tween leaves
// the active count.
TEST_F(TweenTest, AValueTweenMovesOverItsDurationAndLandsOnItsEnd) {
  holder.value = 2;
  int completed = 0;
  FloatTo(10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frames(4);  // 0.25 s
  EXPECT_FLOAT_EQ(holder.value, 6);
  Frames(4);
  EXPECT_FLOAT_EQ(holder.value, 10);
  EXPECT_EQ(completed, 1);
  Frames(4);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// 0.3 s is 4.8 frames, so the fifth frame steps past the end and the value has to be clamped
// there. The elastic and back eases also leave the 0 to 1 range on the way, yet the comparisons
// are exact. The rotation alone goes through SameRotation, because q and -q are the same
// orientation.
TEST_F(TweenTest, EveryKindOfValueLandsExactlyOnItsEnd) {
  int asInt = 0;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 v4{0};
  glm::quat q{1, 0, 0, 0};
  Color c = Color::Black();
  const glm::quat turned = glm::angleAxis(glm::radians(120.f), glm::vec3(0, 1, 0));
  Tweens::To<int>([&] { return asInt; }, [&](int v) { asInt = v; }, 7, 0.3f).SetEase(Ease::OutElastic);
  Tweens::To<glm::vec2>([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(1, -2), 0.3f).SetEase(Ease::InBack);
  Tweens::To<glm::vec3>([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(1, 2, 3), 0.3f);
  Tweens::To<glm::vec4>([&] { return v4; }, [&](glm::vec4 v) { v4 = v; }, glm::vec4(4), 0.3f).SetEase(Ease::OutBounce);
  Tweens::To<glm::quat>([&] { return q; }, [&](glm::quat v) { q = v; }, turned, 0.3f);
  Tweens::To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color::Red(), 0.3f);
  Frames(5);
  EXPECT_EQ(asInt, 7);
  EXPECT_EQ(v2, glm::vec2(1, -2));
  EXPECT_EQ(v3, glm::vec3(1, 2, 3));
  EXPECT_EQ(v4, glm::vec4(4));
  EXPECT_TRUE(SameRotation(q, turned));
  EXPECT_EQ(c, Color::Red());
}

// Linear steps give 2.5, 5, 7.5 and 10. The getter returns 0 throughout, so each value must come
// from the stored start and the elapsed time. Four entries for four frames also mean one write per
// frame.
TEST_F(TweenTest, AnIntegerTweenWritesRoundedValues) {
  std::vector<int> seen;
  Tweens::To<int>([] { return 0; }, [&](int v) { seen.push_back(v); }, 10, 0.25f).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 8, 10}));  // 2.5 rounds away from zero
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartValueWhenItStarts) {
  holder.value = 1;
  FloatTo(5, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear);
  Frames(2);
  holder.value = 3;  // changed during the delay: the tween starts from here
  Frames(2);
  // The delay takes exactly 4 frames, so the tween is at its start here.
  EXPECT_FLOAT_EQ(holder.value, 3);
  Frames(2);
  // Halfway from 3 to 5. A start value read at creation would give 3 here, halfway from 1 to 5.
  EXPECT_FLOAT_EQ(holder.value, 4);
}

TEST_F(TweenTest, GameTimeTweensWaitWhileTheTimeScaleIsZeroAndRealTimeOnesRun) {
  float game = 0, real = 0;
  Tweens::To<float>([&] { return game; }, [&](float v) { game = v; }, 1, 0.5f).SetEase(Ease::Linear);
  // The master volume fade: quadratic in, on unscaled time.
  Tweens::To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f)
      .SetEase(Ease::InQuad)
      .SetId("VolumeFade")
      .SetRealTime();
  Time::SetTimeScale(0);
  Frames(4);
  EXPECT_EQ(game, 0);
  // Quadratic in at half the duration is 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(real, 0.25f);
  Frames(4);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FALSE(Tweens::IsTweening("VolumeFade"));
  Time::SetTimeScale(1);
  // The game-time tween still needs its full 8 frames, because the 8 frames at scale 0 added
  // nothing to its elapsed time.
  Frames(8);
  EXPECT_FLOAT_EQ(game, 1);
}

TEST_F(TweenTest, LoopsRepeatThereAndBackOrOnwards) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> values;  // after each 0.25 s of a 0.5 s tween from 0 to 2
  };
  const Case cases[] = {
      // Restart: a loop's end is not shown; the next loop's start is.
      {LoopType::Restart, 3, {1, 0, 1, 0, 1, 2, 2, 2}},
      {LoopType::Yoyo, 2, {1, 2, 1, 0, 0, 0, 0, 0}},
      {LoopType::Incremental, 3, {1, 2, 3, 4, 5, 6, 6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The getter reads holder.value as the start of the next tween, so the end value of the
    // previous case must be cleared first.
    holder.value = 0;
    int steps = 0, completed = 0;
    FloatTo(2, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completed;
    });
    std::vector<float> values;
    // Eight samples of 4 frames cover 2 s and the longest case ends at 3 * 0.5 = 1.5 s. Each tween
    // is therefore done before steps and completed, which its callbacks hold by reference, go out
    // of scope. A case of more than four loops would need more samples.
    for (size_t i = 0; i < c.values.size(); ++i) {
      Frames(4);
      values.push_back(holder.value);
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, AnEndlessTweenNeverCompletesAndIgnoresComplete) {
  int completed = 0;
  Tween pulse = FloatTo(1, 0.25f).SetLoops(-1, LoopType::Yoyo).SetId("Pulse").OnComplete([&] { ++completed; });
  Seconds(10);
  EXPECT_TRUE(pulse.isActive());
  // 160 frames at 4 frames a loop make 40 loops.
  EXPECT_EQ(pulse.completedLoops(), 40);
  // Complete and Kill return how many tweens they acted on. An endless tween has no end to jump
  // to, hence 0, and killing it does not call OnComplete.
  EXPECT_EQ(Tweens::Complete("Pulse"), 0);
  EXPECT_TRUE(pulse.isActive());
  EXPECT_EQ(Tweens::Kill("Pulse"), 1);
  EXPECT_FALSE(pulse.isActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ATweenMadeInACompletionCallbackStartsWhereTheFirstEnded) {
  // The invader pulse: up by 20% with sine-in, then back to the scale it had.
  engine::Transform& invader = object.transform();
  const glm::vec3 s = invader.localScale();
  Tweens::Scale(invader, 1.2f * s, 0.125f).SetEase(Ease::InSine).OnComplete([&invader, s] {
    Tweens::Scale(invader, s, 0.125f).SetEase(Ease::Linear);
  });
  Frames(2);
  EXPECT_FLOAT_EQ(invader.localScale().x, 1.2f);
  Frames(1);  // the return tween starts in the next frame's step
  // One of two frames back from 1.2 to 1.0 gives 1.1. Had the return tween also been stepped in
  // the frame that created it, the check above would already read 1.1.
  EXPECT_FLOAT_EQ(invader.localScale().x, 1.1f);
  Frames(1);
  EXPECT_FLOAT_EQ(invader.localScale().x, 1.0f);
}

TEST_F(TweenTest, TransformTweensMoveRotateAndScale) {
  engine::GameObject& parent = t.World().CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  engine::Transform& tr = object.transform();
  tr.SetParent(&parent.transform(), false);
  tr.SetLocalPosition({1, 2, 3});

  Tweens::Move(tr, {0, 5, 0}, 0.25f);       // world position
  Tweens::Scale(tr, 2.f, 0.25f);
  Tweens::Rotate(tr, glm::vec3(75, 90, 90), 0.25f);  // the tipping cannon, the shortest way
  Frames(4);
  // The object sits under a parent at x = 10, so reaching world x = 0 takes a local x of -10. That
  // conversion is why the position is compared with a tolerance.
  EXPECT_NEAR(glm::distance(tr.position(), glm::vec3(0, 5, 0)), 0, 1e-5f);
  EXPECT_EQ(tr.localScale(), glm::vec3(2));
  EXPECT_TRUE(SameRotation(tr.rotation(), engine::EulerToQuat({75, 90, 90})));

  // One axis only: the score blocks sink in local y and keep x and z.
  tr.SetLocalPosition({1, 2, 3});
  Tweens::LocalMoveY(tr, 2 - 1.75f, 0.25f);
  Tweens::LocalMoveX(tr, 4, 0.25f).SetDelay(1);  // waits, and never writes y
  Frames(4);
  // Four frames end the y tween at 2 - 1.75 = 0.25, while the x tween is still inside its delay of
  // 16 frames.
  EXPECT_EQ(tr.localPosition(), glm::vec3(1, 0.25f, 3));
}

TEST_F(TweenTest, EulerRotationsCanTurnBeyondAHalfTurn) {
  engine::Transform& tr = object.transform();
  Tweens::LocalRotate(tr, glm::vec3(0, 360, 0), 1.f, engine::RotateMode::Euler).SetEase(Ease::Linear);
  Frames(8);
  EXPECT_TRUE(SameRotation(tr.localRotation(), engine::EulerToQuat({0, 180, 0})));
  // At 180 degrees both directions of turn look alike. Three quarters of the way tells them apart,
  // since turning backwards would give -270, the same as 90.
  Frames(4);
  EXPECT_TRUE(SameRotation(tr.localRotation(), engine::EulerToQuat({0, 270, 0})));
  // The shortest way to the same orientation is no turn at all.
  Frames(4);
  Tweens::LocalRotate(tr, glm::vec3(0, 360, 0), 1.f).SetEase(Ease::Linear);
  // Sampled halfway, where a full Euler turn would stand at 180 degrees.
  Frames(8);
  EXPECT_TRUE(SameRotation(tr.localRotation(), glm::quat(1, 0, 0, 0)));
}

TEST_F(TweenTest, RelativeTweensAndExplicitStartValues) {
  engine::Transform& wall = object.transform();
  wall.SetPosition({3, 1, 7});
  Tweens::MoveY(wall, -4, 0.25f).SetRelative();  // the end wall sinks 4 units
  holder.value = 100;
  FloatTo(1, 0.25f).From(0.f).SetEase(Ease::Linear);
  Frames(2);
  // From(0) replaces the value the getter would give. Starting at the holder's 100, the halfway
  // value would be 50.5.
  EXPECT_FLOAT_EQ(holder.value, 0.5f);
  Frames(2);
  // The relative end is 1 - 4 = -3 in y, with x and z kept.
  EXPECT_EQ(wall.position(), glm::vec3(3, -3, 7));
}

TEST_F(TweenTest, ACurveAssetCanBeTheEase) {
  auto curve = std::make_shared<engine::EaseCurve>();
  curve->curve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 1}}, engine::CurveInterpolation::Linear);
  FloatTo(10, 0.5f).SetEase(engine::CurveOf(curve));
  Frames(2);
  // Two frames are a quarter of the duration, where the curve is halfway up its first segment: 0.5
  // * 10 = 5. The curve reaches 1 at half time and stays flat, so the value holds 10 from frame 4
  // on.
  EXPECT_FLOAT_EQ(holder.value, 5);
  Frames(2);
  EXPECT_FLOAT_EQ(holder.value, 10);
  Frames(4);
  EXPECT_FLOAT_EQ(holder.value, 10);
}

TEST_F(TweenTest, PausedTweensHoldAndPlayOn) {
  Tween tween = FloatTo(1, 0.5f).SetEase(Ease::Linear);
  Frames(2);
  tween.Pause();
  Frames(4);
  EXPECT_FLOAT_EQ(holder.value, 0.25f);
  EXPECT_FALSE(tween.isPlaying());
  tween.Play();
  // Two frames ran before the pause, so six more complete the eight.
  Frames(6);
  EXPECT_FLOAT_EQ(holder.value, 1);
}

TEST_F(TweenTest, FinishedTweensAreReusedSoThePoolStopsGrowing) {
  for (int i = 0; i < 50; ++i) FloatTo(1, 0.125f).OnComplete([this] { holder.blendValue++; });
  Frames(3);
  // Read once the first batch has ended: 0.125 s is 2 frames and the third is spare. Later rounds
  // of the same size can then be served from finished records. All 6 * 50 callbacks add up to 300.
  const int pool = engine::TweenManager::TryCurrent()->poolSize();
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 50; ++i) FloatTo(1, 0.125f).OnComplete([this] { holder.blendValue++; });
    Frames(3);
  }
  EXPECT_EQ(engine::TweenManager::TryCurrent()->poolSize(), pool);
  EXPECT_EQ(holder.blendValue, 300);
}

TEST_F(TweenTest, AHandleReadsInactiveOnceItsTweenEnds) {
  Tween tween = FloatTo(1, 0.125f);
  EXPECT_TRUE(tween.isActive());
  EXPECT_FLOAT_EQ(tween.Duration(), 0.125f);
  Frames(2);
  EXPECT_FALSE(tween.isActive());
  // Calls on a dead handle do nothing, even once its record is reused.
  Tween reused = FloatTo(5, 1);
  // If the old handle still reached a reused record, this would kill the new tween and the check
  // below would fail.
  tween.Kill();
  tween.SetEase(Ease::InBounce).SetLoops(3);
  EXPECT_TRUE(reused.isActive());
  EXPECT_FALSE(Tween().isActive());
}

}  // namespace
}  // namespace tween_test
