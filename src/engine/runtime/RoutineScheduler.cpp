#include "engine/runtime/RoutineScheduler.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/runtime/RoutineFramePool.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace engine {
namespace {

using detail::RoutineWait;
using detail::WaitKind;

// Waits are asked for in float seconds and checked against double clocks: without a margin a
// 0.3 s wait would miss the frame at 0.1 + 0.1 + 0.1 s. Ten microseconds is far below a frame.
constexpr double kTimeMargin = 1e-5;

FrameMoment EngineTime() { return {Time::time(), Time::realtimeSinceStartup(), Time::frameCount()}; }

std::string OwnerName(const Ref<Component>& owner) {
  return owner ? owner->gameObject().name() : std::string("a destroyed object");
}

}  // namespace

RoutineScheduler* RoutineScheduler::current_ = nullptr;
uint32_t RoutineScheduler::lastSerial_ = 0;

RoutineScheduler::RoutineScheduler() : RoutineScheduler(EngineTime) {}

RoutineScheduler::RoutineScheduler(std::function<FrameMoment()> now)
    : now_(std::move(now)), serial_(++lastSerial_) {
  assert(current_ == nullptr && "only one RoutineScheduler exists at a time");
  current_ = this;
  slots_.reserve(64);
  freeSlots_.reserve(slots_.capacity());
  order_.reserve(64);
  // Frames for 32 routines alive at once in each class, kept for good (a level has fewer than
  // ten alive at once, of 144 to 288 bytes), so that a level's first frames allocate none.
  for (const std::size_t bytes : RoutineFramePool::kBlockSizes) RoutineFramePool::Reserve(bytes, 32);
}

RoutineScheduler::~RoutineScheduler() {
  shuttingDown_ = true;
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    if (slots_[i].frame && !slots_[i].executing) End(i);
  }
  if (current_ == this) current_ = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
  assert(current_ != nullptr && "no RoutineScheduler exists");
  return *current_;
}

RoutineHandle RoutineScheduler::Start(Component& owner, StagedRoutine routine) {
  if (!routine.frame_) {
    Log::Error("A routine for {} was already started or moved from; it cannot start again.", owner.type().name);
    return {};
  }
  if (shuttingDown_) return {};
  if (owner.isRetired()) {
    Log::Error("Cannot start a routine on a destroyed {}.", owner.type().name);
    return {};
  }
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Error("Cannot start a routine on {} of '{}': the object is inactive.", owner.type().name,
               owner.gameObject().name());
    return {};
  }

  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    // End must never allocate, so the free list can always hold every slot.
    if (freeSlots_.capacity() < slots_.capacity()) freeSlots_.reserve(slots_.capacity());
  }
  if (!inPass_ && orderHasHoles_ && order_.size() == order_.capacity()) Compact();

  Slot& slot = slots_[index];
  slot.frame = routine.Release();
  slot.frame.promise().scheduler = this;
  slot.frame.promise().slot = index;
  slot.owner = Ref<Component>(owner);
  slot.ownerType = &owner.type();
  slot.wait = {};
  slot.executing = false;
  slot.stopRequested = false;
  order_.push_back({index, slot.generation});

  const RoutineHandle handle = HandleOf(index);
  Step(index);
  return handle;
}

RoutineHandle RoutineScheduler::StartNested(uint32_t parent, StagedRoutine nested) {
  // A stopped parent, or one whose owner is gone, ends at this very wait: the nested routine
  // would only be stopped again.
  if (slots_[parent].stopRequested) return {};
  Component* owner = slots_[parent].owner.Get();
  if (owner == nullptr) return {};
  return Start(*owner, std::move(nested));
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Find(handle) == nullptr) return;
  Slot& slot = slots_[handle.index_];
  if (slot.executing) {
    slot.stopRequested = true;
  } else {
    End(handle.index_);
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  // End may run locals' destructors that start routines: index, and re-read the size.
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.frame || slot.owner.Get() != &owner) continue;
    if (slot.executing) {
      slot.stopRequested = true;
    } else {
      End(i);
    }
  }
}

void RoutineScheduler::StopAll() {
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.frame) continue;
    if (slot.executing) {
      slot.stopRequested = true;
    } else {
      End(i);
    }
  }
}

void RoutineScheduler::Resume(double gameTime, double realTime, int64_t frame) {
  if (inPass_) {
    Log::Error("Routines cannot be resumed from inside a resume pass; the nested call is skipped.");
    return;
  }
  inPass_ = true;
  pass_ = {gameTime, realTime, frame};
  ++passes_;
  // Routines started during the pass are appended behind `count` and wait for the next pass.
  const size_t count = order_.size();
  // Owners that went away since the last pass end their routines first, so that whoever waits
  // for those routines goes on in this pass wherever it stands in the order.
  for (size_t i = 0; i < count; ++i) {
    const Entry entry = order_[i];
    const Slot& slot = slots_[entry.index];
    if (slot.frame && slot.generation == entry.generation && !slot.executing && !OwnerCanRun(slot)) {
      End(entry.index, /*beforePass=*/true);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    const Entry entry = order_[i];
    const Slot& slot = slots_[entry.index];
    if (!slot.frame || slot.generation != entry.generation || slot.executing) continue;
    // A body earlier in this pass may have destroyed or deactivated this owner.
    if (!OwnerCanRun(slot)) {
      End(entry.index);
    } else if (IsOver(slot.wait)) {
      Step(entry.index);
    }
  }
  inPass_ = false;
  if (orderHasHoles_) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Slot* slot = Find(handle);
  return slot != nullptr && !slot->stopRequested && slot->owner;
}

int RoutineScheduler::runningCount() const {
  return static_cast<int>(std::count_if(
      slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.frame && !slot.stopRequested && slot.owner; }));
}

bool RoutineScheduler::OwnerCanRun(const Slot& slot) {
  return slot.owner && slot.owner->gameObject().activeInHierarchy() && !slot.stopRequested;
}

FrameMoment RoutineScheduler::now() const { return inPass_ ? pass_ : now_(); }

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
  if (handle.scheduler_ != serial_ || handle.index_ == 0 || handle.index_ >= slots_.size()) return nullptr;
  const Slot& slot = slots_[handle.index_];
  return slot.frame && slot.generation == handle.generation_ ? &slot : nullptr;
}

RoutineHandle RoutineScheduler::HandleOf(uint32_t index) const {
  return RoutineHandle(index, slots_[index].generation, serial_);
}

bool RoutineScheduler::IsOver(const RoutineWait& wait) const {
  switch (wait.kind) {
    case WaitKind::None: return true;
    case WaitKind::Frame: return pass_.frame > wait.frame;
    case WaitKind::GameTime: return pass_.frame > wait.frame && pass_.gameTime + kTimeMargin >= wait.until;
    case WaitKind::RealTime: return pass_.frame > wait.frame && pass_.realTime + kTimeMargin >= wait.until;
    case WaitKind::Routine: return passes_ > wait.readyAfterPass;
  }
  return true;
}

bool RoutineScheduler::ContinuesAtOnce(uint32_t index, const RoutineWait& wait) const {
  const Slot& self = slots_[index];
  // A stopped routine, or one whose owner is gone, must suspend so that the scheduler can end it.
  if (self.stopRequested || !self.owner) return false;
  if (wait.kind != WaitKind::Routine) return false;
  if (!IsRunning(wait.target)) return true;
  if (WaitsFor(wait.target, HandleOf(index))) {
    Log::Error("A routine of {} on '{}' would wait for itself; it goes on at once.", self.ownerType->name,
               OwnerName(self.owner));
    return true;
  }
  return false;
}

bool RoutineScheduler::WaitsFor(RoutineHandle waiter, RoutineHandle target) const {
  RoutineHandle current = waiter;
  for (size_t hops = 0; hops < slots_.size(); ++hops) {
    if (current == target) return true;
    const Slot* slot = Find(current);
    if (slot == nullptr || slot->wait.kind != WaitKind::Routine) return false;
    current = slot->wait.target;
  }
  return false;
}

void RoutineScheduler::BeginWait(uint32_t index, RoutineWait wait) {
  const FrameMoment now = this->now();
  wait.frame = now.frame;
  // Written as !(s > 0) so that a NaN wait is a frame wait rather than one that never ends.
  if (wait.kind == WaitKind::GameTime || wait.kind == WaitKind::RealTime) {
    if (!(wait.seconds > 0)) {
      wait.kind = WaitKind::Frame;
    } else {
      wait.until = (wait.kind == WaitKind::GameTime ? now.gameTime : now.realTime) + wait.seconds;
    }
  }
  slots_[index].wait = wait;
}

void RoutineScheduler::Step(uint32_t index) {
  Frame frame = slots_[index].frame;  // not const: the experimental handle resumes only so
  slots_[index].executing = true;
  slots_[index].wait = {};
  frame.resume();
  // The body may have started routines, which can move the slots.
  Slot& slot = slots_[index];
  slot.executing = false;
  if (const std::exception_ptr error = frame.promise().error) {
    LogException(index, error);
    End(index);
  } else if (frame.done() || slot.stopRequested || !slot.owner) {
    End(index);
  }
}

void RoutineScheduler::End(uint32_t index, bool beforePass) {
  Slot& slot = slots_[index];
  assert(slot.frame && !slot.executing);
  const RoutineHandle self = HandleOf(index);
  const RoutineWait wait = slot.wait;
  Frame frame = slot.frame;
  // Free the slot before anything that can call back in (the nested stop, the locals'
  // destructors), so that they see this routine as ended.
  slot.frame = {};
  slot.owner.Reset();
  slot.ownerType = nullptr;
  slot.stopRequested = false;
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(index);
  orderHasHoles_ = true;

  for (Slot& other : slots_) {
    if (other.frame && other.wait.kind == WaitKind::Routine && other.wait.target == self) {
      other.wait.readyAfterPass = beforePass ? passes_ - 1 : passes_;
    }
  }
  if (wait.kind == WaitKind::Routine && wait.ownsTarget) Stop(wait.target);
  frame.destroy();
}

void RoutineScheduler::LogException(uint32_t index, const std::exception_ptr& error) const {
  const Slot& slot = slots_[index];
  const std::string owner = OwnerName(slot.owner);
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(fmt::format("A routine of {} on '{}' threw: {}", slot.ownerType->name, owner, e.what()));
  } catch (...) {
    Log::Exception(fmt::format("A routine of {} on '{}' threw an unknown exception", slot.ownerType->name, owner));
  }
}

void RoutineScheduler::Compact() {
  std::erase_if(order_, [this](const Entry& entry) {
    const Slot& slot = slots_[entry.index];
    return !slot.frame || slot.generation != entry.generation;
  });
  orderHasHoles_ = false;
}

}  // namespace engine
