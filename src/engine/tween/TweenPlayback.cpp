// How a tween moves through time: delay, start-up, loops, values, sequences and callbacks.
//
// Every tween (top-level or inside a sequence) is placed by SetTime at a time since its start,
// over all its loops; it plays the ends of the loops it passes, then renders the new moment.
// Sequences render their timeline position by sweeping their entries in time order (or in
// reverse when a yoyo loop plays backwards), starting children as the sweep first reaches them.
// Callbacks can kill anything, so after each one the functions check that the tween they work
// on is still alive and stop at once if not.

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::kNoTween;
using detail::TweenKind;
using detail::TweenProperty;
using detail::TweenRecord;

namespace {

// A step so long that it spans this many loops plays the ends of this many only.
constexpr int64_t kMaxLoopCatchUp = 1000;

glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 Packed(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 Xyz(const glm::vec4& v) { return {v.x, v.y, v.z}; }

glm::vec3 Merge(glm::vec3 current, const glm::vec4& value, uint8_t axes) {
  if ((axes & 7) == 7) return Xyz(value);
  for (int k = 0; k < 3; ++k) {
    if ((axes & (1 << k)) != 0) current[k] = value[k];
  }
  return current;
}

float EasedFraction(const TweenRecord& r, float fraction) {
  if (r.curve) {
    const AnimationCurve& c = *r.curve;
    return c.Evaluate(c.startTime() + fraction * (c.endTime() - c.startTime()));
  }
  return Evaluate(r.ease, fraction, r.shape);
}

void Write(TweenRecord& r, const glm::vec4& v) {
  Transform* t = r.transform;
  switch (r.property) {
    case TweenProperty::None:
      return;
    case TweenProperty::Custom:
      if (r.setter) r.setter(v);
      return;
    case TweenProperty::Position:
      t->SetPosition(Merge(t->position(), v, r.axes));
      return;
    case TweenProperty::LocalPosition:
      t->SetLocalPosition(Merge(t->localPosition(), v, r.axes));
      return;
    case TweenProperty::LocalScale:
      t->SetLocalScale(Merge(t->localScale(), v, r.axes));
      return;
    case TweenProperty::Rotation:
      t->SetRotation(r.valueKind == TweenValueKind::Quat ? AsQuat(v) : EulerToQuat(Xyz(v)));
      return;
    case TweenProperty::LocalRotation:
      t->SetLocalRotation(r.valueKind == TweenValueKind::Quat ? AsQuat(v) : EulerToQuat(Xyz(v)));
      return;
  }
}

}  // namespace

bool TweenManager::TargetsAlive(const Record& r) const {
  if (r.transform != nullptr && ObjectTable::Resolve(r.transformId) != r.transform) return false;
  if (r.hasTarget && r.target != r.transform && ObjectTable::Resolve(r.targetId) != r.target) return false;
  return true;
}

glm::vec4 TweenManager::ReadValue(const Record& r) const {
  const Transform* t = r.transform;
  const bool euler = r.valueKind == TweenValueKind::Euler;
  switch (r.property) {
    case TweenProperty::None: return r.start;
    case TweenProperty::Custom: return r.getter ? r.getter() : r.start;
    case TweenProperty::Position: return {t->position(), 0};
    case TweenProperty::LocalPosition: return {t->localPosition(), 0};
    case TweenProperty::LocalScale: return {t->localScale(), 0};
    case TweenProperty::Rotation:
      return euler ? glm::vec4(QuatToEuler(t->rotation()), 0) : Packed(t->rotation());
    case TweenProperty::LocalRotation:
      return euler ? glm::vec4(t->localEulerAngles(), 0) : Packed(t->localRotation());
  }
  return r.start;
}

void TweenManager::Advance(uint32_t index, float seconds) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  // Value tweens check their targets when they render; sequences and start-ups check here.
  if ((!r.started || r.kind == TweenKind::Sequence) && !TargetsAlive(r)) {
    KillRecord(index);
    return;
  }
  double step = seconds;
  if (!r.started) {
    r.delayElapsed += seconds;
    if (r.delayElapsed < r.delay) return;
    step = r.delayElapsed - r.delay;
    if (!Startup(index, true)) return;
  }
  if (!SetTime(index, r.time + step, true)) return;
  if (r.completeFired && r.IsAlive(generation)) KillRecord(index);
}

bool TweenManager::AdvanceWithinLoop(Record& r, uint32_t index, float seconds) {
  if (r.kind != TweenKind::Value || !r.started || r.onUpdate) return false;
  const double duration = r.duration;
  if (!(duration > 0)) return false;
  const double loopStart = static_cast<double>(r.loop) * duration;
  const double time = r.time + seconds;
  // The last loop ends where the tween does, so staying inside a loop is never finishing.
  if (time < loopStart || time >= loopStart + duration || !TargetsAlive(r)) return false;
  r.time = time;
  const double position = time - loopStart;
  const bool backwards = r.loopType == LoopType::Yoyo && r.loop % 2 == 1;
  const float fraction = static_cast<float>((backwards ? duration - position : position) / duration);
  // As Busy does: the setter may kill the tween, which is then freed only after it returns.
  ++r.busy;
  if (r.property == TweenProperty::Custom && r.valueKind != TweenValueKind::Quat && !r.curve && r.setter) {
    r.setter(r.start + r.change * Evaluate(r.ease, fraction, r.shape));  // what RenderValue does for these
  } else {
    RenderValue(r, fraction);
  }
  r.rendered = true;
  if (--r.busy == 0 && r.life == detail::TweenLife::Killed) Release(index);
  return true;
}

bool TweenManager::Startup(uint32_t index, bool callbacks) {
  Busy busy(*this, index);
  Record& r = At(index);
  const uint32_t generation = r.generation;
  r.started = true;
  if (r.kind == TweenKind::Sequence) {
    LockSequence(index);
  } else if (TargetsAlive(r)) {
    if (!r.hasFrom) r.start = ReadValue(r);
    if (r.relative) {
      r.end = r.valueKind == TweenValueKind::Quat ? Packed(AsQuat(r.start) * AsQuat(r.end)) : r.start + r.end;
      r.relative = false;  // applied; loops and rewinds reuse the absolute end
    }
    r.change = r.end - r.start;
  }
  if (callbacks && r.onStart) {
    r.onStart();
    if (!r.IsAlive(generation)) return false;
  }
  return true;
}

void TweenManager::LockSequence(uint32_t index) {
  Record& s = At(index);
  std::stable_sort(s.entries.begin(), s.entries.end(),
                   [](const detail::SequenceEntry& a, const detail::SequenceEntry& b) { return a.at < b.at; });
  double length = s.timelineEnd;
  for (const detail::SequenceEntry& e : s.entries) {
    length = std::max(length, e.at + (e.tween != kNoTween ? At(e.tween).totalDuration() : 0.0));
  }
  s.duration = static_cast<float>(length);
}

bool TweenManager::SetTime(uint32_t index, double time, bool callbacks) {
  Busy busy(*this, index);
  Record& r = At(index);
  const uint32_t generation = r.generation;
  const double duration = r.duration;
  const bool endless = r.loops < 0;
  const int64_t loops = endless ? INT64_MAX : std::max(1, r.loops);

  bool finished = false;
  int64_t loop = 0;
  double position = 0;
  if (!(duration > 0)) {
    finished = true;  // a zero-length tween ends at once, whatever its loops
    time = 0;
  } else if (!endless && time >= duration * static_cast<double>(loops)) {
    finished = true;
    time = duration * static_cast<double>(loops);
    loop = loops - 1;
    position = duration;
  } else {
    time = std::max(0.0, time);
    const double loopStart = static_cast<double>(r.loop) * duration;
    if (time >= loopStart && time < loopStart + duration) {
      loop = r.loop;  // most steps stay in their loop: no division
      position = time - loopStart;
    } else {
      loop = std::min(static_cast<int64_t>(std::floor(time / duration)), loops - 1);
      position = std::min(duration, time - static_cast<double>(loop) * duration);
    }
  }

  while (r.loop < loop) {
    if (!RenderAt(index, r.loop, duration, callbacks)) return false;
    ++r.loop;
    if (callbacks && r.onStepComplete) {
      r.onStepComplete();
      if (!r.IsAlive(generation)) return false;
    }
    BeginLoop(index);
    if (loop - r.loop > kMaxLoopCatchUp) r.loop = loop;
  }
  if (r.loop > loop) r.loop = loop;  // a sequence playing backwards took this child back a loop
  r.time = time;
  if (!RenderAt(index, loop, position, callbacks)) return false;
  r.rendered = true;
  if (callbacks && r.onUpdate) {
    r.onUpdate();
    if (!r.IsAlive(generation)) return false;
  }
  if (finished && !r.completeFired) {
    r.completeFired = true;
    if (callbacks && r.onStepComplete && duration > 0) {
      r.onStepComplete();
      if (!r.IsAlive(generation)) return false;
    }
    if (callbacks && r.onComplete) {
      r.onComplete();
      if (!r.IsAlive(generation)) return false;
    }
  }
  return true;
}

bool TweenManager::RenderAt(uint32_t index, int64_t loop, double position, bool callbacks) {
  Record& r = At(index);
  const double duration = r.duration;
  const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
  const double t = backwards ? duration - position : position;
  if (r.kind == TweenKind::Value) {
    if (!TargetsAlive(r)) {
      if (r.parent != kNoTween) return true;  // inside a sequence: the rest plays on
      KillRecord(index);
      return false;
    }
    RenderValue(r, duration > 0 ? static_cast<float>(t / duration) : 1.f);
    return true;
  }
  double timeline = t;
  if ((r.ease != Ease::Linear || r.curve) && duration > 0) {
    timeline = EasedFraction(r, static_cast<float>(t / duration)) * duration;
  }
  return RenderSequence(index, timeline, callbacks);
}

void TweenManager::RenderValue(Record& r, float fraction) {
  const float e = EasedFraction(r, fraction);
  if (r.valueKind == TweenValueKind::Quat) {
    Write(r, Packed(glm::slerp(AsQuat(r.start), AsQuat(r.end), e)));
  } else {
    Write(r, r.start + r.change * e);
  }
}

bool TweenManager::RenderSequence(uint32_t index, double position, bool callbacks) {
  Busy busy(*this, index);
  Record& s = At(index);
  const uint32_t generation = s.generation;
  const bool forwards = position >= s.sequencePosition;
  s.sequencePosition = position;
  const size_t count = s.entries.size();  // fixed: a started sequence takes no more entries
  for (size_t k = 0; k < count; ++k) {
    detail::SequenceEntry& e = s.entries[forwards ? k : count - 1 - k];
    if (e.tween == kNoTween) {
      if (e.fired || (forwards ? e.at > position : e.at < position)) continue;
      e.fired = true;
      if (callbacks && e.callback) {
        e.callback();
        if (!s.IsAlive(generation)) return false;
      }
      continue;
    }
    Record& c = At(e.tween);
    const double local = position - e.at;
    if (!c.started) {
      if (!forwards || local < 0) continue;  // not reached yet
      if (!Startup(e.tween, callbacks) || !s.IsAlive(generation)) return false;
    }
    const double clamped = std::clamp(local, 0.0, c.totalDuration());
    if (c.rendered && clamped == c.time) continue;
    if (!SetTime(e.tween, clamped, callbacks) || !s.IsAlive(generation)) return false;
  }
  return true;
}

void TweenManager::BeginLoop(uint32_t index) {
  Record& r = At(index);
  if (r.kind == TweenKind::Value) {
    if (r.loopType != LoopType::Incremental) return;
    if (r.valueKind == TweenValueKind::Quat) {
      const glm::quat turn = AsQuat(r.end) * glm::inverse(AsQuat(r.start));
      r.start = r.end;
      r.end = Packed(turn * AsQuat(r.end));
    } else {
      r.start += r.change;
      r.end += r.change;
    }
    return;
  }
  if (r.loopType != LoopType::Yoyo) {
    // Latest first, so that the earliest child's start value is what stays on screen.
    for (size_t k = r.entries.size(); k-- > 0;) {
      if (r.entries[k].tween != kNoTween) Rewind(r.entries[k].tween);
    }
    r.sequencePosition = 0;
  }
  for (detail::SequenceEntry& e : r.entries) {
    e.fired = false;
    if (e.tween != kNoTween) At(e.tween).completeFired = false;
  }
}

void TweenManager::Rewind(uint32_t index) {
  Record& r = At(index);
  if (!r.started) return;
  if (r.kind == TweenKind::Sequence) {
    for (size_t k = r.entries.size(); k-- > 0;) {
      detail::SequenceEntry& e = r.entries[k];
      e.fired = false;
      if (e.tween != kNoTween) Rewind(e.tween);
    }
    r.sequencePosition = 0;
  } else if (TargetsAlive(r)) {
    RenderValue(r, 0.f);
  }
  r.time = 0;
  r.loop = 0;
  r.completeFired = false;
}

}  // namespace engine
