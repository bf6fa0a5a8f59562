/*
 * Counts duration_ down to zero or below, then ignores ticks until Restart refills it from
 * baseDuration_.
 */
#include "kit/Timer.h"

namespace nalo {

void Timer::Stop() {
  running_ = false;
  stopped_ = true;
}

void Timer::Restart() {
  duration_ = baseDuration_;
  running_ = true;
  stopped_ = false;
}

void Timer::Tick(float deltaTime) {
  if (stopped_ || !running_) return;
  duration_ -= deltaTime;
  if (duration_ <= 0.f) Stop();
}

}  // namespace nalo
