/*
 * Describes clips to the field tables and readies them after loading. Prepare orders the events,
 * reports curves and events that cannot work, and settles the length; it reports problems without
 * dropping the entry.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/data/Describe.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The position in this list is the channel number that TransformChannel returns, so the order must
// stay.
constexpr std::array<std::string_view, 9> kTransformProperties{
    "localPosition.x",    "localPosition.y",    "localPosition.z",
    "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
    "localScale.x",       "localScale.y",       "localScale.z"};

}  // namespace

int TransformChannel(std::string_view property) {
  for (size_t i = 0; i < kTransformProperties.size(); ++i) {
    if (kTransformProperties[i] == property) return static_cast<int>(i);
  }
  return -1;
}

void ClipCurve::Describe(FieldTable& f) {
  f.Add("path", &ClipCurve::path)
      .Add("component", &ClipCurve::component)
      .Add("property", &ClipCurve::property)
      .Add("curve", &ClipCurve::curve);
}

void ClipEvent::Describe(FieldTable& f) {
  f.Add("time", &ClipEvent::time)
      .Add("function", &ClipEvent::function)
      .Add("floatParameter", &ClipEvent::floatParameter)
      .Add("intParameter", &ClipEvent::intParameter)
      .Add("stringParameter", &ClipEvent::stringParameter);
}

void AnimationClip::Describe(FieldTable& f) {
  f.Add("length", &AnimationClip::length)
      .Add("loop", &AnimationClip::loop)
      .Add("curves", &AnimationClip::curves)
      .Add("events", &AnimationClip::events);
}

void AnimationClip::Prepare() {
  const std::string where = path().empty() ? "animation clip" : path();
  // Stable, so events at the same time keep their order in the file.
  std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  for (size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& c = curves[i];
    // Only Transform names can be checked here; other components' properties belong to their
    // binders.
    if (c.component == "Transform" && TransformChannel(c.property) < 0) {
      Log::Error("{}: curves[{}].property: unknown Transform property '{}' (one of localPosition.x/y/z, "
                 "localEulerAngles.x/y/z, localScale.x/y/z)",
                 where, i, c.property);
    }
  }
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].function.empty()) Log::Error("{}: events[{}].function: an event needs the name of an operation", where, i);
  }
  // Written as a negation so that a NaN length is worked out too. A positive length stays, even
  // when keys lie beyond it. With the last key at 1 and an event at 1.5, the length becomes 1.5.
  if (!(length > 0)) {
    float last = 0;
    for (const ClipCurve& c : curves) last = std::max(last, c.curve.endTime());
    for (const ClipEvent& e : events) last = std::max(last, e.time);
    length = last;
  }
}

}  // namespace engine
