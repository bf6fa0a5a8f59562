/*
 * Joins routine bodies and components to the scheduler. Each co_await in a body goes through an
 * await_transform, which packs the promise's scheduler and slot with a RoutineWait into an
 * awaiter; the awaiter asks the scheduler whether to go straight on and, if not, registers the
 * wait there. The Component methods forward to the current scheduler.
 */
#include "engine/runtime/StagedRoutine.h"

#include "engine/base/Log.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

#include <utility>

namespace engine {

using detail::RoutineAwaiter;
using detail::RoutineWait;
using detail::WaitKind;

bool RoutineHandle::isRunning() const {
  const RoutineScheduler* scheduler = RoutineScheduler::TryCurrent();
  return scheduler != nullptr && scheduler->IsRunning(*this);
}

bool RoutineAwaiter::await_ready() const noexcept { return scheduler->ContinuesAtOnce(slot, wait); }

// Returning void hands control back to whoever resumed the body.
void RoutineAwaiter::await_suspend(coro::coroutine_handle<>) noexcept { scheduler->BeginWait(slot, wait); }

// Only the length is filled in; until and frame stay 0 here, as the promise does not know the
// current moment.
RoutineAwaiter StagedRoutine::promise_type::await_transform(WaitSeconds wait) noexcept {
  return {scheduler, slot, RoutineWait{.kind = WaitKind::GameTime, .seconds = wait.seconds}};
}

RoutineAwaiter StagedRoutine::promise_type::await_transform(WaitRealSeconds wait) noexcept {
  return {scheduler, slot, RoutineWait{.kind = WaitKind::RealTime, .seconds = wait.seconds}};
}

RoutineAwaiter StagedRoutine::promise_type::await_transform(NextFrame) noexcept {
  return {scheduler, slot, RoutineWait{.kind = WaitKind::Frame}};
}

RoutineAwaiter StagedRoutine::promise_type::await_transform(RoutineHandle routine) noexcept {
  return {scheduler, slot, RoutineWait{.kind = WaitKind::Routine, .target = routine}};
}

// The nested routine is started here, before await_ready is asked, so one that ends without
// waiting lets its parent go straight on. ownsTarget sets this wait apart from one on a plain
// handle.
RoutineAwaiter StagedRoutine::promise_type::await_transform(StagedRoutine&& nested) {
  const RoutineHandle started = scheduler->StartNested(slot, std::move(nested));
  return {scheduler, slot, RoutineWait{.kind = WaitKind::Routine, .target = started, .ownsTarget = true}};
}

StagedRoutine& StagedRoutine::operator=(StagedRoutine&& other) noexcept {
  if (this != &other) {
    // The frame held so far would leak if it were overwritten.
    if (frame_) frame_.destroy();
    frame_ = other.Release();
  }
  return *this;
}

StagedRoutine::~StagedRoutine() {
  // Null after a move or Release, so a frame that was handed over is not destroyed twice.
  if (frame_) frame_.destroy();
}

RoutineHandle Component::StartRoutine(StagedRoutine routine) {
  if (RoutineScheduler::TryCurrent() == nullptr) {
    Log::Error("Cannot start a routine on {}: no routine scheduler is running.", type().name);
    // The routine parameter dies on return, which frees its frame without running the body.
    return {};
  }
  return RoutineScheduler::Current().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (RoutineScheduler* scheduler = RoutineScheduler::TryCurrent()) scheduler->Stop(handle);
}

void Component::StopAllRoutines() {
  if (RoutineScheduler* scheduler = RoutineScheduler::TryCurrent()) scheduler->StopAll(*this);
}

}  // namespace engine
