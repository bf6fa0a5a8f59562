#include "engine/tween/TweenManager.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

using detail::kNoTween;
using detail::TweenKind;
using detail::TweenLife;
using detail::TweenRecord;

bool TweenRecord::Matches(const TweenId& id) const {
  if (idKind != id.kind()) return false;
  switch (idKind) {
    case TweenId::Kind::None: return false;
    case TweenId::Kind::Number: return numberId == id.number();
    case TweenId::Kind::Text: return textId == id.text();
  }
  return false;
}

double TweenRecord::totalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  // A sequence's length is fixed when it starts; until then it is its timeline so far.
  const double perLoop = kind == TweenKind::Sequence && !started ? timelineEnd : duration;
  return perLoop * std::max(1, loops);
}

TweenManager* TweenManager::current_ = nullptr;
uint32_t TweenManager::nextSerial_ = 1;

TweenManager::TweenManager() : serial_(nextSerial_++) {
  assert(current_ == nullptr && "only one TweenManager exists at a time");
  current_ = this;
  // Made up front, so that a level whose tweens peak at a few hundred never grows the pool
  // (or its lists) in the middle of play.
  chunks_.reserve(16);
  for (uint32_t i = 0; i < kInitialChunks; ++i) chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
  active_.reserve(kInitialChunks * kChunkSize);
  free_.reserve(kInitialChunks * kChunkSize);
}

void TweenManager::ReserveStartsPerFrame(uint32_t tweens) { active_.reserve(tweens); }

TweenManager::~TweenManager() {
  // Callbacks are dropped unrun: what they refer to may be gone already.
  if (current_ == this) current_ = nullptr;
}

uint32_t TweenManager::Allocate() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if ((recordCount_ >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    index = recordCount_++;
  }
  Record& r = At(index);
  r.life = TweenLife::Alive;
  return index;
}

Tween TweenManager::CreateValue(detail::TweenProperty property, TweenValueKind kind, const glm::vec4& end,
                                float duration) {
  const uint32_t index = Allocate();
  Record& r = At(index);
  r.kind = TweenKind::Value;
  r.property = property;
  r.valueKind = kind;
  r.ease = DefaultEase();
  r.end = end;
  r.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
  active_.push_back({index, r.generation});
  return HandleOf(index);
}

Sequence TweenManager::CreateSequence() {
  const uint32_t index = Allocate();
  Record& r = At(index);
  r.kind = TweenKind::Sequence;
  r.ease = Ease::Linear;
  active_.push_back({index, r.generation});
  return Sequence(index, r.generation, serial_);
}

TweenRecord* TweenManager::Resolve(const Tween& tween) {
  if (tween.manager_ != serial_ || tween.index_ >= recordCount_) return nullptr;
  Record& r = At(tween.index_);
  return r.IsAlive(tween.generation_) ? &r : nullptr;
}

const TweenRecord* TweenManager::Resolve(const Tween& tween) const {
  return const_cast<TweenManager*>(this)->Resolve(tween);
}

// ---- the frame step -------------------------------------------------------------------------

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // Tweens made by callbacks during this pass are appended and wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const ActiveEntry e = active_[i];
    Record* r = Live(e);
    if (r == nullptr || r->paused) continue;
    const float step = r->realTime ? unscaledDeltaTime : deltaTime;
    if (!(step > 0)) continue;
    if (!AdvanceWithinLoop(*r, e.index, step)) Advance(e.index, step);
  }
  // Stale entries are skipped cheaply; dropping them costs a pass, so wait until they add up.
  if (stale_ > 0 && stale_ * 16 >= active_.size()) Compact();
}

void TweenManager::Compact() {
  std::erase_if(active_, [this](const ActiveEntry& e) { return Live(e) == nullptr; });
  stale_ = 0;
}

void TweenManager::Release(uint32_t index) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  // Keep the string's and the list's capacity: reuse without allocating.
  std::string textId = std::move(r.textId);
  std::vector<detail::SequenceEntry> entries = std::move(r.entries);
  textId.clear();
  entries.clear();
  r = Record{};
  r.generation = generation;
  r.textId = std::move(textId);
  r.entries = std::move(entries);
  free_.push_back(index);
}

// ---- control --------------------------------------------------------------------------------

void TweenManager::KillRecord(uint32_t index) {
  Record& r = At(index);
  if (r.life != TweenLife::Alive) return;
  r.life = TweenLife::Killed;
  ++r.generation;
  if (r.parent == kNoTween) ++stale_;
  for (const detail::SequenceEntry& e : r.entries) {
    if (e.tween != kNoTween) KillRecord(e.tween);
  }
  if (r.busy == 0) Release(index);
}

bool TweenManager::CompleteRecord(uint32_t index, bool withCallbacks) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  if (r.life != TweenLife::Alive || r.loops < 0 || r.completeFired || r.completing) return false;
  if (!TargetsAlive(r)) {
    KillRecord(index);
    return false;
  }
  Busy busy(*this, index);
  r.completing = true;
  if (!r.started) {
    r.delayElapsed = r.delay;
    if (!Startup(index, withCallbacks)) return true;
  }
  if (!SetTime(index, r.totalDuration(), withCallbacks)) return true;
  if (r.IsAlive(generation)) KillRecord(index);
  return true;
}

// Calls `act` on every live tween that was active when the walk began and matches; counts
// those for which it returns true. Tweens made by callbacks during the walk are not visited.
template <class Match, class Act>
int TweenManager::ForEachMatching(Match match, Act act) {
  int done = 0;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const ActiveEntry e = active_[i];
    const Record* r = Live(e);
    if (r == nullptr || !match(*r)) continue;
    if (act(e)) ++done;
  }
  return done;
}

template <class Match>
int TweenManager::CompleteWhere(Match match, bool withCallbacks) {
  return ForEachMatching(match, [&](const ActiveEntry& e) { return CompleteRecord(e.index, withCallbacks); });
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
  return ForEachMatching(match, [&](const ActiveEntry& e) {
    if (complete) CompleteRecord(e.index, true);
    // Completing ends it, and its record may already serve a tween made by its callbacks.
    if (At(e.index).IsAlive(e.generation)) KillRecord(e.index);
    return true;
  });
}

namespace {

// A live target is found by its handle; a destroyed one (its handle reads empty) by address, and
// only among tweens whose target is dead too, so that a new object at the same address is not
// taken for it.
bool TargetMatches(const TweenRecord& r, const Object* target, ObjectId targetId) {
  if (!r.hasTarget) return false;
  if (targetId.index != 0) return r.targetId == targetId;
  return target != nullptr && r.target == target && !ObjectTable::IsAlive(r.targetId);
}

}  // namespace

int TweenManager::Complete(const TweenId& id, bool withCallbacks) {
  return CompleteWhere([&](const Record& r) { return r.Matches(id); }, withCallbacks);
}
int TweenManager::CompleteTarget(const Object* target, ObjectId targetId, bool withCallbacks) {
  return CompleteWhere([&](const Record& r) { return TargetMatches(r, target, targetId); }, withCallbacks);
}
int TweenManager::CompleteAll(bool withCallbacks) {
  return CompleteWhere([](const Record&) { return true; }, withCallbacks);
}
int TweenManager::Kill(const TweenId& id, bool complete) {
  return KillWhere([&](const Record& r) { return r.Matches(id); }, complete);
}
int TweenManager::KillTarget(const Object* target, ObjectId targetId, bool complete) {
  return KillWhere([&](const Record& r) { return TargetMatches(r, target, targetId); }, complete);
}
int TweenManager::KillAll(bool complete) {
  return KillWhere([](const Record&) { return true; }, complete);
}

bool TweenManager::IsTweening(const TweenId& id) const {
  for (const ActiveEntry& e : active_) {
    const Record* r = Live(e);
    if (r != nullptr && r->Matches(id)) return true;
  }
  return false;
}

bool TweenManager::IsTweeningTarget(const Object* target, ObjectId targetId) const {
  for (const ActiveEntry& e : active_) {
    const Record* r = Live(e);
    if (r != nullptr && TargetMatches(*r, target, targetId) && TargetsAlive(*r)) return true;
  }
  return false;
}

int TweenManager::activeCount() const {
  int count = 0;
  for (const ActiveEntry& e : active_) count += Live(e) != nullptr ? 1 : 0;
  return count;
}

void TweenManager::CompleteOne(const Tween& tween, bool withCallbacks) {
  Record* r = Resolve(tween);
  if (r == nullptr) return;
  if (r->parent != kNoTween) {
    Log::Warning("A tween inside a sequence is completed through its sequence.");
    return;
  }
  CompleteRecord(tween.index_, withCallbacks);
}

void TweenManager::KillOne(const Tween& tween, bool complete) {
  Record* r = Resolve(tween);
  if (r == nullptr) return;  // finished, killed, or its target was destroyed: nothing to say
  if (r->parent != kNoTween) {
    Log::Warning("A tween inside a sequence is killed through its sequence.");
    return;
  }
  if (complete) CompleteRecord(tween.index_, true);
  // Completing may have ended it and its record may be reused already: kill by handle.
  if (Resolve(tween) != nullptr) KillRecord(tween.index_);
}

// ---- building sequences ---------------------------------------------------------------------

namespace {

bool CanChange(const TweenRecord* s, std::string_view what) {
  if (s == nullptr) return false;
  if (s->kind != TweenKind::Sequence) {
    Log::Error("{}: the tween is not a sequence.", what);
    return false;
  }
  if (s->started) {
    Log::Error("{}: the sequence has started; a sequence is fixed once it plays.", what);
    return false;
  }
  if (s->parent != kNoTween) {
    Log::Error("{}: the sequence is inside another sequence; build it before adding it.", what);
    return false;
  }
  return true;
}

}  // namespace

bool TweenManager::AddToSequence(const Sequence& sequence, const Tween& tween, double at, bool prepend) {
  Record* s = Resolve(sequence);
  if (!CanChange(s, "Adding to a sequence")) return false;
  Record* c = Resolve(tween);
  if (c == nullptr) {
    Log::Warning("Adding to a sequence: the tween has finished or was killed.");
    return false;
  }
  if (c == s) {
    Log::Error("Adding to a sequence: a sequence cannot contain itself.");
    return false;
  }
  if (c->parent != kNoTween || c->started || c->delayElapsed > 0) {
    Log::Error("Adding to a sequence: the tween is already playing or inside a sequence.");
    return false;
  }
  if (c->loops < 0) {
    Log::Warning("Adding to a sequence: endless loops inside a sequence play once.");
    c->loops = 1;
  }
  const double length = c->totalDuration();
  double place = at;
  if (prepend) {
    for (detail::SequenceEntry& e : s->entries) e.at += length + c->delay;
    s->timelineEnd += length + c->delay;
    place = 0;
  }
  place += c->delay;
  c->delay = 0;
  c->parent = sequence.index_;
  ++stale_;  // its entry in the active list
  detail::SequenceEntry entry;
  entry.at = place;
  entry.tween = tween.index_;
  s->entries.push_back(std::move(entry));
  s->lastInsertAt = place;
  s->timelineEnd = std::max(s->timelineEnd, place + length);
  return true;
}

bool TweenManager::AddCallbackToSequence(const Sequence& sequence, double at, TweenCallback callback) {
  Record* s = Resolve(sequence);
  if (!CanChange(s, "Adding a callback to a sequence")) return false;
  detail::SequenceEntry entry;
  entry.at = std::max(0.0, at);
  entry.callback = std::move(callback);
  s->entries.push_back(std::move(entry));
  s->timelineEnd = std::max(s->timelineEnd, std::max(0.0, at));
  return true;
}

void TweenManager::AddIntervalToSequence(const Sequence& sequence, double seconds, bool prepend) {
  Record* s = Resolve(sequence);
  if (!CanChange(s, "Adding an interval to a sequence") || !(seconds > 0)) return;
  if (prepend) {
    for (detail::SequenceEntry& e : s->entries) e.at += seconds;
    s->lastInsertAt += seconds;
  }
  s->timelineEnd += seconds;
}

}  // namespace engine
