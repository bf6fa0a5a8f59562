#pragma once
// Easing: how a tween's progress (0..1 of its duration) turns into the fraction of the way from
// its start value to its end value. The classic equations come from the Tweeny library; every
// ease returns exactly 0 at the start and 1 at the end. Back and elastic eases overshoot (the
// fraction leaves 0..1 on the way), which is why values are extrapolated, not clamped.

#include "engine/data/EnumNames.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The overshoot of back eases and the amplitude of elastic eases when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;
// The period of elastic eases (in fractions of the duration) when none is given.
inline constexpr float kDefaultElasticPeriod = 0.3f;

// Extra shape of back and elastic eases. NaN keeps the default.
struct EaseShape {
  float overshootOrAmplitude = NAN;
  float period = NAN;
};

// The eased fraction at `t` (0..1; values outside are clamped).
[[nodiscard]] float Evaluate(Ease ease, float t, EaseShape shape = {});

// The ease a tween gets when it sets none; quadratic out unless changed.
[[nodiscard]] Ease DefaultEase();
void SetDefaultEase(Ease ease);

}  // namespace engine

template <>
struct engine::EnumNames<engine::Ease> {
  using E = engine::Ease;
  static constexpr std::array<std::pair<E, std::string_view>, 31> entries{{
      {E::Linear, "Linear"},
      {E::InSine, "InSine"}, {E::OutSine, "OutSine"}, {E::InOutSine, "InOutSine"},
      {E::InQuad, "InQuad"}, {E::OutQuad, "OutQuad"}, {E::InOutQuad, "InOutQuad"},
      {E::InCubic, "InCubic"}, {E::OutCubic, "OutCubic"}, {E::InOutCubic, "InOutCubic"},
      {E::InQuart, "InQuart"}, {E::OutQuart, "OutQuart"}, {E::InOutQuart, "InOutQuart"},
      {E::InQuint, "InQuint"}, {E::OutQuint, "OutQuint"}, {E::InOutQuint, "InOutQuint"},
      {E::InExpo, "InExpo"}, {E::OutExpo, "OutExpo"}, {E::InOutExpo, "InOutExpo"},
      {E::InCirc, "InCirc"}, {E::OutCirc, "OutCirc"}, {E::InOutCirc, "InOutCirc"},
      {E::InBack, "InBack"}, {E::OutBack, "OutBack"}, {E::InOutBack, "InOutBack"},
      {E::InElastic, "InElastic"}, {E::OutElastic, "OutElastic"}, {E::InOutElastic, "InOutElastic"},
      {E::InBounce, "InBounce"}, {E::OutBounce, "OutBounce"}, {E::InOutBounce, "InOutBounce"},
  }};
};
