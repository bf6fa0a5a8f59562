/*
 * Checks easing functions by exact values at the ends, known values half way and agreement with
 * the tweeny library's equations. The same Evaluate call is tested with and without a shape, whose
 * two numbers tune the back and elastic eases. Animation curves, which interpolate between keyed
 * values, are tested separately. The tests do not depend on each other's order.
 */
#include "engine/animation/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include <array>
#include <cmath>

namespace {

using engine::Ease;
using engine::EaseShape;
using engine::Evaluate;

// One linear ease plus ten families of three makes 31. The list is kept by hand, so a new ease
// goes untested at its ends until it is added here and the size is raised.
constexpr std::array<Ease, 31> kAll{
    Ease::Linear,     Ease::InSine,     Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,    Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,     Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce};

TEST(Ease, EveryEaseStartsAtZeroAndLandsExactlyOnOne) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(Evaluate(ease, 0.f), 0.f);
    EXPECT_EQ(Evaluate(ease, 1.f), 1.f);
    // Times outside 0 to 1 are clamped: -3 acts as 0 and 7 as 1. The comparison is exact, so a
    // rounding error at the end would fail.
    EXPECT_EQ(Evaluate(ease, -3.f), 0.f);
    EXPECT_EQ(Evaluate(ease, 7.f), 1.f);
  }
}

TEST(Ease, ClassicShapesHaveTheirTextbookValuesHalfWay) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // A power ease gives 0.5 raised to its power, so InCubic is 0.125, and the Out form mirrors it:
  // 1 - 0.125 = 0.875.
  const Case cases[] = {{Ease::Linear, 0.5f},  {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
                        {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f}, {Ease::InQuart, 0.0625f},
                        {Ease::InQuint, 0.03125f}, {Ease::InOutQuad, 0.5f}, {Ease::InOutSine, 0.5f},
                        {Ease::InSine, 1.f - std::sqrt(0.5f)}, {Ease::OutSine, std::sqrt(0.5f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
  }
}

TEST(Ease, BackAndElasticOvershootOnTheWay) {
  float lowest = 1, highest = 0;
  for (int i = 1; i < 100; ++i) {
    lowest = std::min(lowest, Evaluate(Ease::InBack, i / 100.f));
    highest = std::max(highest, Evaluate(Ease::OutElastic, i / 100.f));
  }
  EXPECT_LT(lowest, -0.09f);  // back pulls about 10% behind the start
  EXPECT_GT(highest, 1.3f);
}

// Our own back and elastic equations take a shape; with the default shape they must be the
// library's.
TEST(Ease, ShapedBackAndElasticMatchTheLibraryAtTheDefaultShape) {
  using tweeny::easing;
  // Back eases have no use for a period. If the NAN entered the arithmetic, the result would be
  // NaN and EXPECT_NEAR would fail.
  const EaseShape back{engine::kDefaultOvershoot, NAN};
  const EaseShape elastic{1.f, engine::kDefaultElasticPeriod};
  // The library's in-out elastic uses a period 1.5 times that of its in and out forms, so the
  // shape must be stretched to match.
  const EaseShape elasticInOut{1.f, engine::kDefaultElasticPeriod * 1.5f};
  for (int i = 1; i < 99; ++i) {
    const float t = i / 100.f;
    SCOPED_TRACE(t);
    EXPECT_NEAR(Evaluate(Ease::InBack, t, back), easing::backIn.run(t, 0.f, 1.f), 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutBack, t, back), easing::backOut.run(t, 0.f, 1.f), 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::InOutBack, t, back), easing::backInOut.run(t, 0.f, 1.f), 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::InElastic, t, elastic), easing::elasticIn.run(t, 0.f, 1.f), 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, t, elastic), easing::elasticOut.run(t, 0.f, 1.f), 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::InOutElastic, t, elasticInOut), easing::elasticInOut.run(t, 0.f, 1.f), 1e-5f);
  }
}

TEST(Ease, ALargerOvershootPullsFurtherBack) {
  // With overshoot 3 the standard back equation t*t*((s+1)*t - s) gives 0.09 * (1.2 - 3) = -0.162
  // at 0.3; OutBack mirrors this to 1.162 at 0.7.
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f, {3.f, NAN}), Evaluate(Ease::InBack, 0.3f));
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, {3.f, NAN}), Evaluate(Ease::OutBack, 0.7f));
}

TEST(AnimationCurveEase, ACurvePassesThroughItsKeysAndHoldsOutside) {
  const engine::AnimationCurve smooth({{0, 0}, {0.5f, 2}, {1, 1}});
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 2);
  EXPECT_FLOAT_EQ(smooth.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(smooth.Evaluate(5), 1);
  // From value 0 at time 0 to value 4 at time 2 the slope is 2, hence 1 at time 0.5.
  const auto linear = engine::AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1);
  // Constant holds a key's value right up to the next key, and the new value applies from that
  // key's own time on.
  const engine::AnimationCurve steps({{0, 1}, {1, 3}}, engine::CurveInterpolation::Constant);
  EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(steps.Evaluate(1), 3);
  // Flat ends: an S-curve that is half way at its middle.
  const auto s = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
  // A straight line would give exactly 0.1 here, so a lower value shows the slow start.
  EXPECT_LT(s.Evaluate(0.1f), 0.1f);
}

TEST(AnimationCurveEase, KeysGivenOutOfOrderAreSortedByTime) {
  const engine::AnimationCurve curve({{1, 10}, {0, 0}}, engine::CurveInterpolation::Linear);
  // A quarter of the way from 0 to 10. Unsorted, the keys would put the start time at 1.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.5f);
  EXPECT_FLOAT_EQ(curve.startTime(), 0);
  EXPECT_FLOAT_EQ(curve.endTime(), 1);
}

}  // namespace
