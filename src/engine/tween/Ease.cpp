/*
 * Maps a tween's progress to an eased fraction. Evaluate settles both ends first, then sends back
 * and elastic eases with a custom shape to the local equations and everything else to Tweeny
 * through Classic. The default ease is one variable shared by the whole program, without locking.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

using tweeny::easing;

Ease defaultEase = Ease::OutQuad;

// Back with a chosen overshoot (Tweeny fixes it at the default).
float Back(Ease ease, float t, float s) {
  switch (ease) {
    case Ease::InBack:
      // At t = 1 the bracket is (s + 1) - s = 1, so the curve ends at 1 for any overshoot.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    default: {
      // Scaled before either half is computed, so both use the same s. They meet at t = 0.5: the
      // first half gives 0.5 * 1, the second 0.5 * (-1 + 2).
      s *= 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
  }
}

// Elastic with a chosen amplitude and period, in fractions of the duration (Tweeny fixes both).
float Elastic(Ease ease, float t, float amplitude, float period) {
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  float a = amplitude;
  float s;
  // Below 1 the asin argument would exceed 1 and give NaN. The negated test also catches a NaN
  // amplitude. For amplitude 1 both branches agree: asin(1) is a quarter turn, hence period / 4.
  if (!(a >= 1)) {
    a = 1;
    s = period / 4;
  } else {
    // Shifts the wave so that a * sin(s * 2pi / period) is 1, which makes the curve meet its end
    // value. With amplitude 2, asin(0.5) is a twelfth of a turn, so s = period / 12.
    s = period / kTwoPi * std::asin(1 / a);
  }
  switch (ease) {
    case Ease::InElastic: {
      const float u = t - 1;
      return -(a * std::pow(2.f, 10 * u) * std::sin((u - s) * kTwoPi / period));
    }
    case Ease::OutElastic:
      return a * std::pow(2.f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
    default: {
      // Runs from -1 to 1; at u = 0 both halves give 0.5, so there is no jump in the middle.
      const float u = t * 2 - 1;
      if (u < 0) return -0.5f * (a * std::pow(2.f, 10 * u) * std::sin((u - s) * kTwoPi / period));
      return a * std::pow(2.f, -10 * u) * std::sin((u - s) * kTwoPi / period) * 0.5f + 1;
    }
  }
}

// Tweeny interpolates between two values; passing 0 and 1 yields the bare fraction.
float Classic(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return easing::sinusoidalIn.run(t, 0.f, 1.f);
    case Ease::OutSine: return easing::sinusoidalOut.run(t, 0.f, 1.f);
    case Ease::InOutSine: return easing::sinusoidalInOut.run(t, 0.f, 1.f);
    case Ease::InQuad: return easing::quadraticIn.run(t, 0.f, 1.f);
    case Ease::OutQuad: return easing::quadraticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuad: return easing::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::InCubic: return easing::cubicIn.run(t, 0.f, 1.f);
    case Ease::OutCubic: return easing::cubicOut.run(t, 0.f, 1.f);
    case Ease::InOutCubic: return easing::cubicInOut.run(t, 0.f, 1.f);
    case Ease::InQuart: return easing::quarticIn.run(t, 0.f, 1.f);
    case Ease::OutQuart: return easing::quarticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuart: return easing::quarticInOut.run(t, 0.f, 1.f);
    case Ease::InQuint: return easing::quinticIn.run(t, 0.f, 1.f);
    case Ease::OutQuint: return easing::quinticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuint: return easing::quinticInOut.run(t, 0.f, 1.f);
    case Ease::InExpo: return easing::exponentialIn.run(t, 0.f, 1.f);
    case Ease::OutExpo: return easing::exponentialOut.run(t, 0.f, 1.f);
    case Ease::InOutExpo: return easing::exponentialInOut.run(t, 0.f, 1.f);
    case Ease::InCirc: return easing::circularIn.run(t, 0.f, 1.f);
    case Ease::OutCirc: return easing::circularOut.run(t, 0.f, 1.f);
    case Ease::InOutCirc: return easing::circularInOut.run(t, 0.f, 1.f);
    case Ease::InBack: return easing::backIn.run(t, 0.f, 1.f);
    case Ease::OutBack: return easing::backOut.run(t, 0.f, 1.f);
    case Ease::InOutBack: return easing::backInOut.run(t, 0.f, 1.f);
    case Ease::InElastic: return easing::elasticIn.run(t, 0.f, 1.f);
    case Ease::OutElastic: return easing::elasticOut.run(t, 0.f, 1.f);
    case Ease::InOutElastic: return easing::elasticInOut.run(t, 0.f, 1.f);
    case Ease::InBounce: return easing::bounceIn.run(t, 0.f, 1.f);
    case Ease::OutBounce: return easing::bounceOut.run(t, 0.f, 1.f);
    case Ease::InOutBounce: return easing::bounceInOut.run(t, 0.f, 1.f);
  }
  // Reached only by a value that is not an enumerator, which is then treated as linear.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t, EaseShape shape) {
  // The exponential equations miss their ends by 2^-10; a tween must land exactly.
  if (!(t > 0)) return 0;
  // NaN fails every comparison, so the negated test above has already turned it into 0.
  if (t >= 1) return 1;
  // NaN marks an unset field and never equals itself, so isnan is the only usable test.
  const bool customOvershoot = !std::isnan(shape.overshootOrAmplitude);
  const bool customPeriod = !std::isnan(shape.period);
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      if (customOvershoot) return Back(ease, t, shape.overshootOrAmplitude);
      break;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      if (customOvershoot || customPeriod) {
        const float basePeriod = ease == Ease::InOutElastic ? kDefaultElasticPeriod * 1.5f : kDefaultElasticPeriod;
        // The equations divide by the period, so zero or a negative one falls back to the base:
        // 0.3, or 0.45 for InOutElastic.
        const float period = customPeriod && shape.period > 0 ? shape.period : basePeriod;
        return Elastic(ease, t, customOvershoot ? shape.overshootOrAmplitude : 1.f, period);
      }
      break;
    default:
      break;
  }
  return Classic(ease, t);
}

Ease DefaultEase() { return defaultEase; }
void SetDefaultEase(Ease ease) { defaultEase = ease; }

}  // namespace engine
