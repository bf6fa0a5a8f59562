#pragma once
// RoutineScheduler: owns the frames of the running staged routines and resumes them once per
// frame (step 4 of the frame loop). Components reach it through Component::StartRoutine,
// StopRoutine and StopAllRoutines, which use RoutineScheduler::Current().
//
// A wait counts from the frame it began in: inside a resume pass that is the pass's moment;
// between passes (a routine started in a per-frame update, say) the scheduler asks its time
// source, engine::Time by default, so that a wait begun in an update of frame N is over at the
// pass of frame N + 1 at the earliest, never in frame N's own pass.
//
// Resume order is start order. A routine that ended (body returned or threw, stopped) wakes the
// routines waiting for it at the next pass; one that lost its owner wakes them in the pass that
// ends it. Resume makes no heap allocation while routines only wait; a routine's frame takes a
// kept block of RoutineFramePool, of which the scheduler reserves some when it is made.

#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;
struct ComponentType;

// The moment of the current frame: game seconds (scaled), real seconds, and the frame number.
struct FrameMoment {
  double gameTime = 0;
  double realTime = 0;
  int64_t frame = 0;
};

class RoutineScheduler {
 public:
  // Reads the current frame's moment from engine::Time between passes: the frame loop's scheduler.
  RoutineScheduler();
  // For tests and tools that drive frames by hand: `now` gives the current frame's moment, which
  // must agree with what they then pass to Resume.
  explicit RoutineScheduler(std::function<FrameMoment()> now);
  // Frees every routine without resuming it.
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The scheduler of the running engine. Exactly one exists at a time.
  [[nodiscard]] static RoutineScheduler& Current();
  [[nodiscard]] static RoutineScheduler* TryCurrent() { return current_; }

  // Runs the body at once up to its first wait and returns its handle (which reads as not running
  // if the body already ended). An owner that is destroyed or whose object is inactive is refused
  // with a log line, and the routine is freed unrun.
  RoutineHandle Start(Component& owner, StagedRoutine routine);

  // Ends a routine. A suspended one is freed at once; one whose body is running (it stopped
  // itself, or it started the caller) runs on to its next co_await and ends there.
  void Stop(RoutineHandle handle);
  // Ends every routine of `owner` / every routine.
  void StopAll(const Component& owner);
  void StopAll();

  // One resume pass, called once per frame by the frame loop with the frame's moment; the frame
  // number rises by one each frame. It ends the routines whose owner is gone or inactive, then
  // resumes, in start order, those whose wait is over. A routine started during the pass is not
  // resumed in it.
  void Resume(double gameTime, double realTime, int64_t frame);

  [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
  // Routines that are running in the sense of RoutineHandle::isRunning().
  [[nodiscard]] int runningCount() const;

 private:
  friend struct detail::RoutineAwaiter;
  friend struct StagedRoutine::promise_type;

  using Frame = coro::coroutine_handle<StagedRoutine::promise_type>;

  struct Slot {
    Frame frame;  // null: the slot is free
    Ref<Component> owner;
    const ComponentType* ownerType = nullptr;
    detail::RoutineWait wait;
    uint32_t generation = 1;
    bool executing = false;  // its body is on the call stack: it cannot be freed now
    bool stopRequested = false;
  };
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };

  [[nodiscard]] FrameMoment now() const;
  [[nodiscard]] const Slot* Find(RoutineHandle handle) const;
  [[nodiscard]] RoutineHandle HandleOf(uint32_t index) const;
  [[nodiscard]] bool IsOver(const detail::RoutineWait& wait) const;
  [[nodiscard]] bool ContinuesAtOnce(uint32_t index, const detail::RoutineWait& wait) const;
  [[nodiscard]] bool WaitsFor(RoutineHandle waiter, RoutineHandle target) const;
  void BeginWait(uint32_t index, detail::RoutineWait wait);
  RoutineHandle StartNested(uint32_t parent, StagedRoutine nested);
  void Step(uint32_t index);
  [[nodiscard]] static bool OwnerCanRun(const Slot& slot);
  // Frees the routine and wakes its waiters at the next pass (at this one, when it ends before
  // the pass's resumes begin).
  void End(uint32_t index, bool beforePass = false);
  void LogException(uint32_t index, const std::exception_ptr& error) const;
  void Compact();

  static RoutineScheduler* current_;
  static uint32_t lastSerial_;

  std::function<FrameMoment()> now_;
  uint32_t serial_;
  std::vector<Slot> slots_{Slot{}};  // slot 0 stays free so that the empty handle never matches
  std::vector<uint32_t> freeSlots_;
  std::vector<Entry> order_;  // start order; entries of ended routines are dropped after a pass
  FrameMoment pass_;
  uint64_t passes_ = 0;  // resume passes begun
  bool inPass_ = false;
  bool orderHasHoles_ = false;
  bool shuttingDown_ = false;
};

}  // namespace engine
