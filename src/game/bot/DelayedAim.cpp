#include "game/bot/DelayedAim.h"

#include <cmath>
#include <numbers>

namespace nalo::bot {

DelayedAim::DelayedAim(const PlayerLimits& limits, uint64_t seed) : limits_(limits), random_(seed) {}

void DelayedAim::Clear() {
  first_ = 0;
  count_ = 0;
  error_ = 0;
  nextErrorAt_ = -1;
}

float DelayedAim::NextError() {
  // Box-Muller over the generator's own output: the standard library's distributions differ
  // from one library to another, and a seed must give the same run on every build.
  const auto uniform = [this] { return (static_cast<double>(random_() >> 11) + 1.0) * 0x1.0p-53; };  // (0, 1]
  const double radius = std::sqrt(-2.0 * std::log(uniform()));
  return static_cast<float>(radius * std::cos(2.0 * std::numbers::pi * uniform())) * limits_.aimNoise;
}

std::optional<float> DelayedAim::Act(double now, float decidedX) {
  if (limits_.aimNoise > 0.f && now >= nextErrorAt_) {
    error_ = NextError();
    nextErrorAt_ = now + limits_.aimHoldSeconds;
  }
  if (count_ == kCapacity) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
  decisions_[(first_ + count_) % kCapacity] = {.at = now, .x = decidedX + error_};
  ++count_;

  // The newest decision that is a reaction time old; the older ones are done with.
  std::optional<float> acted;
  while (count_ > 0 && decisions_[first_].at <= now - limits_.reactionSeconds) {
    acted = decisions_[first_].x;
    if (count_ == 1 || decisions_[(first_ + 1) % kCapacity].at > now - limits_.reactionSeconds) break;
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
  return acted;
}

}  // namespace nalo::bot
