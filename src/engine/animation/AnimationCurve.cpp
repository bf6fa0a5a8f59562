/*
 * Stores keyframes sorted by time and evaluates the curve between them. Constructors, AddKey and
 * the JSON reader all go through SetKeys, which notes the tangents that were left out and then has
 * Prepare sort the keys and fill those tangents in. Evaluate relies on that order and on the
 * filled tangents, so the keys must not change by another way.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation) {
  SetKeys(std::move(keys), interpolation);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys, CurveInterpolation interpolation) {
  keys_ = std::move(keys);
  interpolation_ = interpolation;
  // Must happen before Prepare, which writes slopes over the NaNs; afterwards these flags alone
  // tell automatic tangents from given ones.
  automatic_.assign(keys_.size() * 2, false);
  for (size_t i = 0; i < keys_.size(); ++i) {
    automatic_[2 * i] = std::isnan(keys_[i].inTangent);
    automatic_[2 * i + 1] = std::isnan(keys_[i].outTangent);
  }
  Prepare();
}

void AnimationCurve::AddKey(Keyframe key) {
  // Automatic tangents go back to NaN so that SetKeys works them out again with the new neighbour.
  // With keys (0, 0) and (1, 1) the second is last and flat; adding (2, 4) gives it the slope (4 -
  // 0) / (2 - 0) = 2.
  std::vector<Keyframe> keys(keys_.begin(), keys_.end());
  for (size_t i = 0; i < keys.size(); ++i) {
    if (automatic_[2 * i]) keys[i].inTangent = NAN;
    if (automatic_[2 * i + 1]) keys[i].outTangent = NAN;
  }
  keys.push_back(key);
  SetKeys(std::move(keys), interpolation_);
}

// Sorts the keys with their flags, then fills in the automatic tangents. The order is worked out
// on indices because each key owns two entries in automatic_, which have to move with it.
void AnimationCurve::Prepare() {
  // Stable, so that two keys at one time keep their order: a jump.
  std::vector<size_t> order(keys_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys_[a].time < keys_[b].time; });
  std::vector<Keyframe> sorted;
  std::vector<bool> automatic;
  sorted.reserve(keys_.size());
  automatic.reserve(automatic_.size());
  for (size_t i : order) {
    sorted.push_back(keys_[i]);
    automatic.push_back(automatic_[2 * i]);
    automatic.push_back(automatic_[2 * i + 1]);
  }
  keys_ = std::move(sorted);
  automatic_ = std::move(automatic);

  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    // Stays 0 at the first and last key, which have a neighbour on one side only. Between (0, 0)
    // and (4, 6) a key gets 6 / 4 = 1.5, whatever its own value. Neighbours at one time would
    // divide by zero, so they give 0 as well.
    float slope = 0;
    if (i > 0 && i + 1 < n) {
      const float span = keys_[i + 1].time - keys_[i - 1].time;
      slope = span > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / span : 0.f;
    }
    if (automatic_[2 * i]) keys_[i].inTangent = slope;
    if (automatic_[2 * i + 1]) keys_[i].outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // The negated test also catches a NaN time, which gets the first value instead of reaching the
  // search below.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the segment is [it - 1, it].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // Both neighbours exist, since the time is now strictly between the first and last key. Where
  // two keys share the time asked for, the later one starts the segment, so the jump has already
  // happened.
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float u = (time - a.time) / span;
  switch (interpolation_) {
    case CurveInterpolation::Constant:
      return a.value;
    case CurveInterpolation::Linear:
      return a.value + (b.value - a.value) * u;
    case CurveInterpolation::Smooth:
      break;
  }
  // Tested before the Hermite sum, where an infinite tangent would make the result infinite or
  // NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // a stepped key
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Hermite weights for the two values and two tangents. Tangents are per second while u runs from
  // 0 to 1, hence the factor span. EaseInOut(0, 0, 2, 10) at time 0.5 has u = 0.25 and h01 =
  // 0.15625, which gives 1.5625.
  const float h00 = 2 * u3 - 3 * u2 + 1;
  const float h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2;
  const float h11 = u3 - u2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// ---- JSON --------------------------------------------------------------------------------

bool FieldCodec<Keyframe>::Read(const Json& v, Keyframe& out, ReadContext& c) {
  // Filled in locally, so a failed read leaves the caller's key as it was.
  Keyframe key;
  if (v.is_array()) {
    if (v.size() != 2 && v.size() != 4) {
      return c.Fail("a key is [time, value] or [time, value, inTangent, outTangent], found a list of " +
                    std::to_string(v.size()));
    }
    // A key of two numbers keeps the NaNs, which mark both tangents as automatic.
    float numbers[4] = {0, 0, NAN, NAN};
    if (!ReadFloats(v, numbers, v.size(), c)) return false;
    key = {numbers[0], numbers[1], numbers[2], numbers[3]};
  } else if (v.is_object()) {
    for (const auto& [name, value] : v.items()) {
      auto step = c.Enter(name);
      float* slot = name == "time"         ? &key.time
                    : name == "value"      ? &key.value
                    : name == "inTangent"  ? &key.inTangent
                    : name == "outTangent" ? &key.outTangent
                                           : nullptr;
      if (slot == nullptr) {
        c.Fail("unknown key (a keyframe has time, value, inTangent, outTangent)");
        continue;
      }
      if (!FieldCodec<float>::Read(value, *slot, c)) return false;
    }
  } else {
    return c.Fail("expected a key [time, value] or an object, found " + JsonKind(v));
  }
  out = key;
  return true;
}

Json FieldCodec<Keyframe>::Write(const Keyframe& v) {
  if (std::isnan(v.inTangent) && std::isnan(v.outTangent)) return Json::array({v.time, v.value});
  return Json::array({v.time, v.value, v.inTangent, v.outTangent});
}

bool FieldCodec<AnimationCurve>::Read(const Json& v, AnimationCurve& out, ReadContext& c) {
  std::vector<Keyframe> keys;
  CurveInterpolation interpolation = CurveInterpolation::Smooth;
  if (v.is_array()) {
    if (!FieldCodec<std::vector<Keyframe>>::Read(v, keys, c)) return false;
  } else if (v.is_object()) {
    for (const auto& [name, value] : v.items()) {
      auto step = c.Enter(name);
      if (name == "keys") {
        if (!FieldCodec<std::vector<Keyframe>>::Read(value, keys, c)) return false;
      } else if (name == "interpolation") {
        FieldCodec<CurveInterpolation>::Read(value, interpolation, c);
      } else {
        c.Fail("unknown key (a curve has keys, interpolation)");
      }
    }
  } else {
    return c.Fail("expected a list of keys or {\"keys\": [...]}, found " + JsonKind(v));
  }
  // Reached only once the keys were read; SetKeys sorts them, so the file may list them in any
  // order.
  out.SetKeys(std::move(keys), interpolation);
  return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v) {
  Json keys = Json::array();
  for (const Keyframe& k : v.keys()) keys.push_back(FieldCodec<Keyframe>::Write(k));
  return Json{{"keys", keys}, {"interpolation", FieldCodec<CurveInterpolation>::Write(v.interpolation())}};
}

}  // namespace engine
