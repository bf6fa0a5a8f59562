/*
 * Each delay is one routine that waits once, calls back and, if repeats remain, schedules a fresh
 * routine through WaitAndInvoke.
 */
#include "core/DelayManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace nalo {

engine::Ref<DelayManager> DelayManager::mono;

DelayManager& DelayManager::Carrier() {
  if (!mono) {
    engine::World& world = engine::World::Current();
    engine::GameObject& carrier = world.CreateObject("Delay Manager");
    world.KeepAcrossSceneLoads(carrier);
    mono.Reset(carrier.AddComponent<DelayManager>());
  }
  return *mono;
}

void DelayManager::WaitAndInvoke(std::function<void()> callback, float t, bool realtime, int repeat) {
  if (!callback || t <= 0.f) return;
  Carrier().StartRoutine(WaitAndInvokeRoutine(std::move(callback), t, realtime, repeat));
}

void DelayManager::KillAll() { Carrier().StopAllRoutines(); }

// The parameters are taken by value because the routine outlives the call that started it.
engine::StagedRoutine DelayManager::WaitAndInvokeRoutine(std::function<void()> callback, float t, bool realtime,
                                                         int repeat) {
  if (realtime) {
    co_await engine::WaitRealSeconds(t);
  } else {
    co_await engine::WaitSeconds(t);
  }
  callback();
  // A `repeat` of 2 passes on 1, then 0, which makes three calls; -1 is passed on unchanged.
  if (repeat != 0) WaitAndInvoke(std::move(callback), t, realtime, NextRepeat(repeat));
}

}  // namespace nalo
