#pragma once
// DelayManager: calls a callback after a delay, optionally again and again, in game time or in
// real time, from anywhere, without a scene object of the caller's. Every pending delay is a
// staged routine on one carrier component, made on first use on a scene object named
// "Delay Manager" that survives scene loads; KillAll stops them all at once (the level flow does
// so whenever it loads a level). A caller cannot cancel one single delay.
//
//   DelayManager::WaitAndInvoke([] { ... }, 0.5f);                  // once, after 0.5 s of game time
//   DelayManager::WaitAndInvoke([] { ... }, 1.f, true, 2);          // three times, 1 s apart, real time
//   DelayManager::WaitAndInvoke([](int n) { ... }, 7, 0.25f);       // calls with 7
//
// Waits are plain values of the routine (engine/runtime/StagedRoutine.h), so scheduling a delay
// allocates no wait object; the routine's frame is the one allocation per delay.

#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace nalo {

class DelayManager : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "DelayManager";

  // Calls `callback` after `t` seconds (real time when `realtime`, else game time, which stands
  // still at time scale 0), then `repeat` more times, each `t` seconds after the previous one.
  // A negative `repeat` calls every `t` seconds until KillAll. An empty callback or a `t` of 0
  // or less schedules nothing.
  static void WaitAndInvoke(std::function<void()> callback, float t = 1.f, bool realtime = false, int repeat = 0);

  // The same, calling `callback(parameterValue)`.
  template <class T>
  static void WaitAndInvoke(std::type_identity_t<std::function<void(T)>> callback, T parameterValue, float t = 1.f,
                            bool realtime = false, int repeat = 0) {
    if (!callback || t <= 0.f) return;
    Carrier().StartRoutine(WaitAndInvokeRoutine<T>(std::move(callback), std::move(parameterValue), t, realtime, repeat));
  }

  // Stops every pending delay of both forms; callbacks not yet called are dropped.
  static void KillAll();

 private:
  // The carrier of every delay, made when there is none (or its object was destroyed).
  static DelayManager& Carrier();
  // The count of calls still to follow after this one; a negative count stays negative, so
  // an endless delay never runs the counter past its lowest value.
  [[nodiscard]] static int NextRepeat(int repeat) { return repeat > 0 ? repeat - 1 : repeat; }

  // The next repeat is scheduled only after the callback has returned: a callback that throws
  // ends its delay (the scheduler logs the exception).
  static engine::StagedRoutine WaitAndInvokeRoutine(std::function<void()> callback, float t, bool realtime, int repeat);

  template <class T>
  static engine::StagedRoutine WaitAndInvokeRoutine(std::function<void(T)> callback, T parameterValue, float t,
                                                    bool realtime, int repeat) {
    if (realtime) {
      co_await engine::WaitRealSeconds(t);
    } else {
      co_await engine::WaitSeconds(t);
    }
    callback(parameterValue);
    if (repeat != 0) WaitAndInvoke<T>(std::move(callback), std::move(parameterValue), t, realtime, NextRepeat(repeat));
  }

  static engine::Ref<DelayManager> mono;
};

}  // namespace nalo
