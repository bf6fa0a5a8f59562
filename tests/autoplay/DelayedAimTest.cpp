// The average player's hand: decisions acted on a reaction time late, and aiming errors drawn
// from a seed, held a while, spread as the limits say.

#include "game/bot/DelayedAim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using nalo::bot::DelayedAim;
using nalo::bot::PlayerLimits;

constexpr double kFrame = 1.0 / 60.0;

// The decisions acted on over `frames` frames, when the decision of frame i is i.
std::vector<std::optional<float>> Acted(DelayedAim& aim, int frames) {
  std::vector<std::optional<float>> acted;
  for (int i = 0; i < frames; ++i) acted.push_back(aim.Act(i * kFrame, static_cast<float>(i)));
  return acted;
}

TEST(DelayedAim, ActsOnTheDecisionMadeAReactionTimeAgoAndOnNothingBefore) {
  // 0.26 s: 15.6 frames, so frame i acts on the decision of frame i - 16.
  DelayedAim late({.reactionSeconds = 0.26}, 1);
  const auto acted = Acted(late, 120);
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(acted[i].has_value()) << "frame " << i;
  for (int i = 16; i < 120; ++i) EXPECT_EQ(acted[i], static_cast<float>(i - 16)) << "frame " << i;

  DelayedAim perfect(PlayerLimits::Perfect(), 1);
  const auto atOnce = Acted(perfect, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(atOnce[i], static_cast<float>(i));

  // A new level starts without the old decisions.
  late.Clear();
  EXPECT_FALSE(late.Act(10.0, 3.f).has_value());
}

// The aiming error of each frame over `seconds`, aiming at 0 without delay.
std::vector<float> Errors(uint64_t seed, double seconds) {
  DelayedAim aim({.aimNoise = 0.3f, .aimHoldSeconds = 0.51}, seed);
  std::vector<float> errors;
  for (int i = 0; i * kFrame < seconds; ++i) errors.push_back(*aim.Act(i * kFrame, 0.f));
  return errors;
}

TEST(DelayedAim, AimingErrorsRepeatWithTheSeedHoldForAWhileAndSpreadAsTheLimitsSay) {
  const std::vector<float> errors = Errors(7, 1000);
  EXPECT_EQ(errors, Errors(7, 1000));
  EXPECT_NE(errors, Errors(8, 1000));

  // Held for 0.51 s (30.6 frames), then drawn anew.
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(errors[i], errors[0]);
  EXPECT_NE(errors[31], errors[0]);

  double sum = 0, squares = 0;
  int draws = 0;
  for (size_t i = 0; i < errors.size(); i += 31, ++draws) {
    sum += errors[i];
    squares += errors[i] * errors[i];
  }
  const double mean = sum / draws;
  EXPECT_NEAR(mean, 0.0, 0.03);
  EXPECT_NEAR(std::sqrt(squares / draws - mean * mean), 0.3, 0.03);
}

}  // namespace
