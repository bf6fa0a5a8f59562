#pragma once
// DelayedAim: the steering decisions of a player with human limits (PlayerLimits). Each frame
// the bot decides where the cannon should be; DelayedAim adds the player's aiming error (seeded:
// the same seed gives the same errors) and hands back the decision made a reaction time ago, so
// that the thumb acts late, as a person's does. With no reaction time and no error it hands
// back each decision as it is made.
//
//   DelayedAim aim(PlayerLimits::Average(), seed);
//   if (std::optional<float> x = aim.Act(Time::time(), pilot.TargetX())) DragTowards(*x);

#include "game/bot/PlayerLimits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace nalo::bot {

class DelayedAim {
 public:
  DelayedAim(const PlayerLimits& limits, uint64_t seed);

  // Notes the decision made at game time `now` (the cannon x aimed for) and returns the one to
  // act on now; nothing before the first decision is a reaction time old.
  [[nodiscard]] std::optional<float> Act(double now, float decidedX);
  // Forgets the decisions (a new level); the errors go on from the same generator.
  void Clear();

 private:
  struct Decision {
    double at = 0;
    float x = 0;
  };
  // More decisions than a reaction time holds at any frame rate a screen shows.
  static constexpr size_t kCapacity = 256;

  [[nodiscard]] float NextError();

  PlayerLimits limits_;
  std::mt19937_64 random_;
  float error_ = 0;
  double nextErrorAt_ = -1;
  std::array<Decision, kCapacity> decisions_{};
  size_t first_ = 0;  // the oldest decision kept
  size_t count_ = 0;
};

}  // namespace nalo::bot
