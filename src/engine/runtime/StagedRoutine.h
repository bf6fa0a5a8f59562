#pragma once
// StagedRoutine: a C++20 coroutine that the engine runs across frames for the component that
// started it. Starting it runs its body at once up to its first wait; after that it continues in
// the routine step of the frame (step 4, after the per-frame updates) once its wait is over.
//
//   StagedRoutine Door::Open() {
//     co_await WaitSeconds(0.1f);      // game time: stands still while the time scale is 0
//     PlaySound();
//     co_await WaitRealSeconds(1.f);   // real time: runs at time scale 0 too
//     co_await NextFrame();
//     co_await Shrink();               // runs another routine of this component, waits for it
//     co_await someHandle;             // waits for a routine started elsewhere
//   }
//   ...
//   RoutineHandle h = StartRoutine(Open());
//
// A time or frame wait lasts at least until the next frame; a wait of 0 or fewer seconds is a
// frame wait. A wait for another routine is over at the next pass after that routine ends (by
// returning, throwing, being stopped or losing its owner); waiting for one that is not running
// goes straight on.
//
// A routine ends when its body returns or throws (the exception is logged), when it is stopped,
// when its owner is destroyed, or when its owner's object is inactive at a resume pass (disabling
// the component alone does not end it). An ended routine is never resumed again; its frame is
// freed at once or, when its owner is gone, at the next resume pass.
//
// Contract for bodies: take parameters by value (a reference parameter dangles after the first
// wait), never write one as a capturing lambda (the captures die with the lambda object, not with
// the frame), and keep the owner out of locals' destructors (hold a Ref if one needs it). Stopping
// a routine, even the running one, and destroying the owner are safe anywhere in a body: a
// stopped routine runs on to its next co_await and ends there.

#include "engine/base/Coroutine.h"
#include "engine/runtime/RoutineFramePool.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

class RoutineScheduler;
class StagedRoutine;

// A started routine, by slot and generation: it never dangles, and once its routine has ended it
// reads as not running for good (also after the scheduler is gone). The default handle is empty.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  // False once the routine has ended, has been stopped, or its owner has been destroyed.
  [[nodiscard]] bool isRunning() const;
  [[nodiscard]] bool isEmpty() const { return generation_ == 0; }

  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t index, uint32_t generation, uint32_t scheduler)
      : index_(index), generation_(generation), scheduler_(scheduler) {}

  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // slot generations start at 1: 0 is the empty handle
  uint32_t scheduler_ = 0;   // which scheduler issued it
};

// Waits for `seconds` of game time (scaled; it stands still while the time scale is 0).
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
};

// Waits for `seconds` of real time (unscaled; it also runs while the time scale is 0).
struct WaitRealSeconds {
  explicit WaitRealSeconds(float s) : seconds(s) {}
  float seconds;
};

// Waits until the next frame's routine step.
struct NextFrame {};

namespace detail {

enum class WaitKind : uint8_t { None, Frame, GameTime, RealTime, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;      // GameTime, RealTime: as asked for
  double until = 0;        // GameTime, RealTime: the moment it is over
  int64_t frame = 0;       // the frame it began in: it is over in a later frame at the earliest
  RoutineHandle target;    // Routine: the routine waited for
  bool ownsTarget = false;  // Routine: the target was started by this wait, and ends with its waiter
  uint64_t readyAfterPass = UINT64_MAX;  // Routine: set when the target ends
};

// What every co_await in a StagedRoutine turns into.
struct RoutineAwaiter {
  RoutineScheduler* scheduler;
  uint32_t slot;
  RoutineWait wait;

  [[nodiscard]] bool await_ready() const noexcept;
  void await_suspend(coro::coroutine_handle<>) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace detail

class StagedRoutine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;  // set when the routine starts
    uint32_t slot = 0;
    std::exception_ptr error;

    // The frame comes from a kept block (RoutineFramePool.h): calling a body during play
    // allocates nothing.
    static void* operator new(std::size_t bytes) { return RoutineFramePool::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { RoutineFramePool::Free(frame, bytes); }

    StagedRoutine get_return_object() noexcept {
      return StagedRoutine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Suspended at first so that the scheduler, not the call, runs the body.
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Kept until the scheduler frees it, so that it can read the outcome.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Only these can be awaited: anything else would suspend the body behind the scheduler's back.
    detail::RoutineAwaiter await_transform(WaitSeconds wait) noexcept;
    detail::RoutineAwaiter await_transform(WaitRealSeconds wait) noexcept;
    detail::RoutineAwaiter await_transform(NextFrame wait) noexcept;
    detail::RoutineAwaiter await_transform(RoutineHandle routine) noexcept;
    // Starts `nested` on the same owner and waits for it; stopping this routine stops it too.
    detail::RoutineAwaiter await_transform(StagedRoutine&& nested);
  };

  StagedRoutine(StagedRoutine&& other) noexcept : frame_(other.frame_) { other.frame_ = {}; }
  StagedRoutine& operator=(StagedRoutine&& other) noexcept;
  StagedRoutine(const StagedRoutine&) = delete;
  StagedRoutine& operator=(const StagedRoutine&) = delete;
  // A routine that was never started is freed without running.
  ~StagedRoutine();

 private:
  friend class RoutineScheduler;
  using Frame = coro::coroutine_handle<promise_type>;
  explicit StagedRoutine(Frame frame) : frame_(frame) {}
  Frame Release() {
    Frame frame = frame_;
    frame_ = {};
    return frame;
  }

  Frame frame_;
};

}  // namespace engine
