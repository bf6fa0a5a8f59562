#pragma once
// PlayerLimits: how well the autoplay bot's player sees, decides and moves its thumb. The
// perfect player acts on what it sees in the same frame, aims exactly and swipes fast, and it
// wins every shipped level; the average player is a person holding a phone:
//
//   reaction     it acts on where it decided to be a quarter of a second ago, and so plans
//                for where the cannon will be by then
//   aim          it aims a little off (a seeded error that it holds for a while, then draws
//                anew), so a narrow lane between obstacles is a risk
//   thumb        it swipes slower, lifts a while when its thumb runs out of screen, plans a
//                shorter stretch of the road ahead and gives what it avoids a wide berth
//                where the road leaves room
//
//   AutoplaySettings settings{.player = PlayerLimits::Average(), .seed = 7};

#include <optional>
#include <string_view>

namespace nalo::bot {

struct PlayerLimits {
  double reactionSeconds = 0;  // decisions are acted on this long after they are made
  float aimNoise = 0;          // standard deviation of the aiming error, units of cannon x
  double aimHoldSeconds = 0.5; // an aiming error holds this long before the next one is drawn
  float swerveSpeed = 8.f;     // fastest sideways speed the finger asks of the cannon, units/s
  float planSwerveSpeed = 5.f; // sideways speed the plan counts on, units/s
  float lookAhead = 30.f;      // units of road ahead that the plan reads
  float clearance = 0;         // room it keeps from what it avoids, units, where the road leaves it
  float aimAhead = 0.5f;       // units of road ahead of the cannon whose planned position it steers for
  double regripSeconds = 0;    // time the thumb is off the screen when it takes hold again

  [[nodiscard]] static constexpr PlayerLimits Perfect() { return {}; }
  [[nodiscard]] static constexpr PlayerLimits Average() {
    return {.reactionSeconds = 0.25,
            .aimNoise = 0.2f,
            .aimHoldSeconds = 0.6,
            .swerveSpeed = 4.5f,
            .planSwerveSpeed = 3.5f,
            .lookAhead = 12.f,
            .clearance = 0.5f,
            .aimAhead = 2.f,
            .regripSeconds = 0.15};
  }
  // "perfect" or "average"; nothing for another name.
  [[nodiscard]] static std::optional<PlayerLimits> Named(std::string_view name) {
    if (name == "perfect") return Perfect();
    if (name == "average") return Average();
    return std::nullopt;
  }
};

}  // namespace nalo::bot
