#pragma once
// TweenManager: owns every tween of an engine run and advances them once per frame, in the
// frame loop's animation step (TweenSystem calls Update). Code makes and controls tweens through
// Tweens (Tweens.h) and the Tween handles; this class is the machinery behind them.
//
// Tweens live in a pool of records that never move in memory. A finished or killed tween's
// record is cleaned and reused as soon as none of its own callbacks is running (a record counts
// the calls on the stack that may run them), and the active list holds generations, so a reused
// record is never taken for the tween that had it before. So callbacks may make, complete and
// kill tweens (their own included) anywhere, and once the pool has grown to the number of tweens
// that run together, no tween costs a heap allocation.
//
// Control operations (Complete, Kill, IsTweening by id, by target, or all) act on top-level
// tweens and sequences, not on the tweens inside a sequence. A tween whose target (or whose
// transform) is destroyed is dropped silently, without writing anything or running a callback.

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of the running engine; TryCurrent is null when there is none. At most one
  // exists at a time.
  [[nodiscard]] static TweenManager& Current() {
    assert(current_ != nullptr && "no TweenManager exists");
    return *current_;
  }
  [[nodiscard]] static TweenManager* TryCurrent() { return current_; }

  // Advances game-time tweens by `deltaTime` and real-time tweens by `unscaledDeltaTime`.
  void Update(float deltaTime, float unscaledDeltaTime);

  // A new value tween that writes `property`; the caller sets its setter/getter or transform.
  Tween CreateValue(detail::TweenProperty property, TweenValueKind kind, const glm::vec4& end, float duration);
  Sequence CreateSequence();

  // Each returns how many tweens it acted on. Tweens made by the callbacks that run during the
  // call are not part of it.
  int Complete(const TweenId& id, bool withCallbacks);
  int CompleteTarget(const Object* target, ObjectId targetId, bool withCallbacks);
  int CompleteAll(bool withCallbacks);
  int Kill(const TweenId& id, bool complete);
  int KillTarget(const Object* target, ObjectId targetId, bool complete);
  int KillAll(bool complete);
  [[nodiscard]] bool IsTweening(const TweenId& id) const;
  [[nodiscard]] bool IsTweeningTarget(const Object* target, ObjectId targetId) const;

  // Makes room for `tweens` tweens started within one frame, so that a scene expecting a burst
  // (a tall stack whose every block moves at each caught ball) makes it at load and not in the
  // middle of play. A tween that ends gives its record back at once, but its entry in the list
  // of active tweens stays until the next Update: the list is what a burst grows.
  void ReserveStartsPerFrame(uint32_t tweens);

  // Top-level tweens and sequences that are active.
  [[nodiscard]] int activeCount() const;
  // Records made so far (active, dead and free): the pool's size.
  [[nodiscard]] int poolSize() const { return static_cast<int>(recordCount_); }

  // ---- for Tween handles ----
  [[nodiscard]] detail::TweenRecord* Resolve(const Tween& tween);
  [[nodiscard]] const detail::TweenRecord* Resolve(const Tween& tween) const;
  void CompleteOne(const Tween& tween, bool withCallbacks);
  void KillOne(const Tween& tween, bool complete);
  bool AddToSequence(const Sequence& sequence, const Tween& tween, double at, bool prepend);
  bool AddCallbackToSequence(const Sequence& sequence, double at, TweenCallback callback);
  void AddIntervalToSequence(const Sequence& sequence, double seconds, bool prepend);

 private:
  using Record = detail::TweenRecord;
  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr uint32_t kInitialChunks = 2;

  [[nodiscard]] Record& At(uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
  [[nodiscard]] const Record& At(uint32_t index) const {
    return chunks_[index >> kChunkBits][index & (kChunkSize - 1)];
  }
  uint32_t Allocate();
  Tween HandleOf(uint32_t index) { return Tween(index, At(index).generation, serial_); }

  // Playback (TweenPlayback.cpp). Every function that runs callbacks returns false when the
  // record it was called for died meanwhile; callers stop touching it then.
  void Advance(uint32_t index, float seconds);
  bool Startup(uint32_t index, bool callbacks);
  bool SetTime(uint32_t index, double time, bool callbacks);
  bool RenderAt(uint32_t index, int64_t loop, double position, bool callbacks);
  bool RenderSequence(uint32_t index, double position, bool callbacks);
  void RenderValue(Record& r, float fraction);
  // Most steps of most tweens: a started value tween without an update callback whose step
  // stays inside its loop renders its new value and nothing else. False, with nothing done,
  // for every other step, which Advance then takes in full.
  bool AdvanceWithinLoop(Record& r, uint32_t index, float seconds);
  void BeginLoop(uint32_t index);
  void Rewind(uint32_t index);
  void LockSequence(uint32_t index);
  [[nodiscard]] bool TargetsAlive(const Record& r) const;
  [[nodiscard]] glm::vec4 ReadValue(const Record& r) const;

  // Control.
  bool CompleteRecord(uint32_t index, bool withCallbacks);
  void KillRecord(uint32_t index);
  template <class Match>
  int CompleteWhere(Match match, bool withCallbacks);
  template <class Match, class Act>
  int ForEachMatching(Match match, Act act);
  template <class Match>
  int KillWhere(Match match, bool complete);
  // Cleans a dead record and puts it up for reuse.
  void Release(uint32_t index);
  // Drops the active list's entries of dead and nested records.
  void Compact();

  // Marks a record as having a call on the stack that may run its callbacks.
  struct Busy {
    Busy(TweenManager& m, uint32_t i) : manager(m), index(i) { ++manager.At(index).busy; }
    ~Busy() {
      Record& r = manager.At(index);
      if (--r.busy == 0 && r.life == detail::TweenLife::Killed) manager.Release(index);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    TweenManager& manager;
    uint32_t index;
  };

  struct ActiveEntry {
    uint32_t index;
    uint32_t generation;  // the entry is stale once the record's generation moves on
  };
  [[nodiscard]] Record* Live(const ActiveEntry& e) {
    Record& r = At(e.index);
    return r.IsAlive(e.generation) && r.parent == detail::kNoTween ? &r : nullptr;
  }
  [[nodiscard]] const Record* Live(const ActiveEntry& e) const { return const_cast<TweenManager*>(this)->Live(e); }

  static TweenManager* current_;
  static uint32_t nextSerial_;

  uint32_t serial_;
  std::vector<std::unique_ptr<Record[]>> chunks_;
  uint32_t recordCount_ = 0;
  std::vector<ActiveEntry> active_;  // top-level tweens in creation order (stale ones until Compact)
  std::vector<uint32_t> free_;       // clean records, ready for reuse
  size_t stale_ = 0;                 // entries of active_ that went stale since the last Compact
};

}  // namespace engine
