#pragma once
// Value ranges that designers set on components: a span of numbers and a span of colours.
//
//   {"valueRange": {"min": 0, "max": 200}, "colorRange": {"startColor": "#FF5A5F", "endColor": "#35C46A"}}

#include <algorithm>

#include "engine/data/Describe.h"
#include "engine/math/Color.h"

namespace nalo {

struct FloatRange {
  float min = 0.f;
  float max = 1.f;

  // max - min, or 0 for a range that is empty or upside down.
  [[nodiscard]] float Diff() const { return max > min ? max - min : 0.f; }

  static void Describe(engine::FieldTable& f) { f.Add("min", &FloatRange::min).Add("max", &FloatRange::max); }
};

struct ColorRange {
  engine::Color startColor = engine::Color::White();
  engine::Color endColor = engine::Color::White();

  // The colour `value` of the way from startColor to endColor, `value` clamped to 0..1 first.
  [[nodiscard]] engine::Color GetValueAtPercent(float value) const {
    const float t = std::clamp(value, 0.f, 1.f);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
            mix(startColor.a, endColor.a)};
  }

  static void Describe(engine::FieldTable& f) {
    f.Add("startColor", &ColorRange::startColor).Add("endColor", &ColorRange::endColor);
  }
};

}  // namespace nalo
