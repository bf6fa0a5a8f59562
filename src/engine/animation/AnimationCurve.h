#pragma once
// AnimationCurve: a float over time, given by keyframes. Clips animate properties with curves,
// and a tween can take a curve as its ease (evaluated at its normalised progress 0..1).
//
// Between keys a curve is smooth (cubic Hermite through each key's in and out tangent), linear,
// or constant (holds the earlier key). A key whose tangent is left out gets one automatically:
// the slope between its neighbours, and flat at the first and the last key. Before the first key
// and after the last the curve holds their values.
//
// JSON: a list of keys, or {"keys": [...], "interpolation": "Smooth" | "Linear" | "Constant"}.
// A key is [time, value], [time, value, inTangent, outTangent], or
// {"time": t, "value": v, "inTangent": a, "outTangent": b}.

#include "engine/data/FieldCodec.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = NAN;   // slope (value per second) arriving at the key; NaN: automatic
  float outTangent = NAN;  // slope leaving the key; NaN: automatic
};

enum class CurveInterpolation : uint8_t { Smooth, Linear, Constant };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Smooth);

  // A straight line from (t0, v0) to (t1, v1), and an S-curve with flat ends.
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  [[nodiscard]] float Evaluate(float time) const;

  [[nodiscard]] std::span<const Keyframe> keys() const { return keys_; }
  [[nodiscard]] CurveInterpolation interpolation() const { return interpolation_; }
  [[nodiscard]] bool empty() const { return keys_.empty(); }
  [[nodiscard]] float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
  [[nodiscard]] float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

  // Replaces the keys: sorts them by time and fills in automatic tangents.
  void SetKeys(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Smooth);
  void AddKey(Keyframe key);

 private:
  void Prepare();

  std::vector<Keyframe> keys_;        // by time, tangents filled in
  std::vector<bool> automatic_;       // per key and side (in, out): the tangent was left out
  CurveInterpolation interpolation_ = CurveInterpolation::Smooth;
};

template <>
struct EnumNames<CurveInterpolation> {
  static constexpr std::array<std::pair<CurveInterpolation, std::string_view>, 3> entries{
      {{CurveInterpolation::Smooth, "Smooth"},
       {CurveInterpolation::Linear, "Linear"},
       {CurveInterpolation::Constant, "Constant"}}};
};

template <>
struct FieldCodec<Keyframe> {
  static bool Read(const Json& v, Keyframe& out, ReadContext& c);
  static Json Write(const Keyframe& v);
  static void Copy(const Keyframe& s, Keyframe& d, const RefRemap&) { d = s; }
};

template <>
struct FieldCodec<AnimationCurve> {
  static bool Read(const Json& v, AnimationCurve& out, ReadContext& c);
  static Json Write(const AnimationCurve& v);
  static void Copy(const AnimationCurve& s, AnimationCurve& d, const RefRemap&) { d = s; }
};

}  // namespace engine
