/*
 * Implements the tween and sequence handles, which reach their state through the current
 * TweenManager. Each call resolves the handle to a TweenRecord again, so a handle whose tween is
 * gone, or a call made with no manager, does nothing or returns a neutral value. Setters write
 * straight into the record and return the handle for chaining. Completing, killing and building
 * sequences go to the manager, with positions taken from the sequence's own record.
 */
#include "engine/tween/Tween.h"

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::kNoTween;
using detail::TweenRecord;

namespace {

// Callers must test the result for null; it is used within one call and never kept.
TweenRecord* Find(const Tween& tween) {
  TweenManager* manager = TweenManager::TryCurrent();
  return manager != nullptr ? manager->Resolve(tween) : nullptr;
}

}  // namespace

bool Tween::isActive() const { return Find(*this) != nullptr; }

bool Tween::isPlaying() const {
  const TweenRecord* r = Find(*this);
  // A tween that has not started yet does not count as playing, even when it is not paused.
  return r != nullptr && !r->paused && r->started;
}

bool Tween::isInSequence() const {
  const TweenRecord* r = Find(*this);
  return r != nullptr && r->parent != kNoTween;
}

float Tween::Duration(bool includeLoops) const {
  const TweenRecord* r = Find(*this);
  if (r == nullptr) return 0;
  // A sequence can still grow before it starts, so until then its length is read from the
  // timeline's current end.
  const double perLoop = r->kind == detail::TweenKind::Sequence && !r->started ? r->timelineEnd : r->duration;
  if (!includeLoops) return static_cast<float>(perLoop);
  // Endless loops have no total length; -1 stands for that. Otherwise 0.5 s with 3 loops gives
  // 1.5.
  if (r->loops < 0) return -1;
  return static_cast<float>(perLoop * std::max(1, r->loops));
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenRecord* r = Find(*this);
  if (r == nullptr) return 0;
  if (includeLoops) return static_cast<float>(r->time);
  // time runs on across loops, so the finished ones are subtracted: at 2.5 s in loop 2 with a
  // duration of 1, the result is 0.5.
  return static_cast<float>(r->time - static_cast<double>(r->loop) * r->duration);
}

int Tween::completedLoops() const {
  const TweenRecord* r = Find(*this);
  if (r == nullptr) return 0;
  // Once completion has fired, the configured loop count is reported instead of the running index,
  // and at least 1.
  return static_cast<int>(r->completeFired ? std::max(1, r->loops) : r->loop);
}

Tween& Tween::SetEase(Ease ease, EaseShape shape) {
  if (TweenRecord* r = Find(*this)) {
    r->ease = ease;
    r->shape = shape;
    // Drops a curve set earlier, so that the record holds just the ease chosen last.
    r->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
  // Leaves the named ease and its shape in the record; only the curve changes.
  if (TweenRecord* r = Find(*this)) r->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Negative, NaN and infinite delays all become 0.
  if (TweenRecord* r = Find(*this)) r->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = Find(*this)) {
    // Any negative count becomes -1, the mark for endless, and 0 becomes 1: -5 is stored as -1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetId(TweenId id) {
  if (TweenRecord* r = Find(*this)) {
    r->idKind = id.kind();
    r->numberId = id.number();
    r->textId.assign(id.text());
  }
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  if (TweenRecord* r = Find(*this)) {
    // Keeps the object's id beside its address; the record holds a bare pointer, which does not
    // keep the target alive.
    r->target = &target;
    r->targetId = target.id();
    r->hasTarget = true;
  }
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (TweenRecord* r = Find(*this)) r->realTime = realTime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Ignored once the tween has started, as is a new start value in SetFromPacked.
  if (TweenRecord* r = Find(*this); r != nullptr && !r->started) r->relative = relative;
  return *this;
}

Tween& Tween::SetFromPacked(const glm::vec4& value, TweenValueKind kind) {
  TweenRecord* r = Find(*this);
  if (r == nullptr || r->started) return *this;
  glm::vec4 start = value;
  // Rotations given as a quaternion to an Euler tween, or the other way round.
  if (kind == TweenValueKind::Quat && r->valueKind == TweenValueKind::Euler) {
    // The packed vector holds x, y, z, w, while glm's quaternion constructor takes w first, hence
    // the reordering.
    start = glm::vec4(QuatToEuler(glm::quat(value.w, value.x, value.y, value.z)), 0);
  } else if (kind != TweenValueKind::Quat && r->valueKind == TweenValueKind::Quat) {
    // Euler angles use only the first three components; the result is packed again with w last.
    const glm::quat q = EulerToQuat(glm::vec3(value));
    start = {q.x, q.y, q.z, q.w};
  }
  r->start = start;
  r->hasFrom = true;
  return *this;
}

// Each event has one slot, so setting a callback replaces the earlier one. The same holds for the
// three setters below.
Tween& Tween::OnStart(TweenCallback callback) {
  if (TweenRecord* r = Find(*this)) r->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
  if (TweenRecord* r = Find(*this)) r->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
  if (TweenRecord* r = Find(*this)) r->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
  if (TweenRecord* r = Find(*this)) r->onComplete = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (TweenRecord* r = Find(*this)) r->paused = true;
}
void Tween::Play() {
  if (TweenRecord* r = Find(*this)) r->paused = false;
}

void Tween::Complete(bool withCallbacks) {
  // Goes through the manager instead of editing the record, and does nothing when there is none.
  if (TweenManager* manager = TweenManager::TryCurrent()) manager->CompleteOne(*this, withCallbacks);
}

void Tween::Kill(bool complete) {
  if (TweenManager* manager = TweenManager::TryCurrent()) manager->KillOne(*this, complete);
}

// ---- Sequence -------------------------------------------------------------------------------

namespace {

TweenManager* ManagerFor(const Sequence&) { return TweenManager::TryCurrent(); }

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  if (TweenManager* m = ManagerFor(*this)) {
    // Starts the tween where the timeline ends now, so appended tweens follow one another.
    if (const TweenRecord* s = m->Resolve(*this)) m->AddToSequence(*this, tween, s->timelineEnd, false);
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenManager* m = ManagerFor(*this)) {
    // Uses the last insertion's position instead of the timeline's end, so the tween runs
    // alongside the one placed before it.
    if (const TweenRecord* s = m->Resolve(*this)) m->AddToSequence(*this, tween, s->lastInsertAt, false);
  }
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  // A negative position is moved to the start of the sequence: -2 becomes 0.
  if (TweenManager* m = ManagerFor(*this)) m->AddToSequence(*this, tween, std::max(0.f, seconds), false);
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  // The only call that passes true as the last argument, which sets it apart from an Insert at 0.
  if (TweenManager* m = ManagerFor(*this)) m->AddToSequence(*this, tween, 0, true);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (TweenManager* m = ManagerFor(*this)) {
    // Takes the end as it is now; tweens appended later do not move the position passed here.
    if (const TweenRecord* s = m->Resolve(*this)) m->AddCallbackToSequence(*this, s->timelineEnd, std::move(callback));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
  if (TweenManager* m = ManagerFor(*this)) m->AddCallbackToSequence(*this, seconds, std::move(callback));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // AppendInterval and PrependInterval share one manager call; the flag selects the end or the
  // front.
  if (TweenManager* m = ManagerFor(*this)) m->AddIntervalToSequence(*this, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenManager* m = ManagerFor(*this)) m->AddIntervalToSequence(*this, seconds, true);
  return *this;
}

}  // namespace engine
