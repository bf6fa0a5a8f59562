#pragma once
// TrackStrategy: how the autoplay bot rides a generated runner track, through the finger only:
// it holds the finger down and slides it sideways, as a player steers the spline follower.
//
// Read() takes a level that has a SplineFollower: it finds where every damage obstacle stands
// along the main spline (distance and sideways offset). Each frame, the bot picks the place
// nearest the body's that keeps clear of every obstacle just ahead, and slides towards it at
// the speed the follower turns into sideways motion. The finger is lifted and pressed again
// near the screen's middle before it would leave the screen.

#include "engine/scene/Ref.h"
#include "game/bot/BotStrategy.h"

#include <vector>

namespace nalo {
class SplineFollower;
}

namespace nalo::bot {

class TrackStrategy final : public BotStrategy {
 public:
  static constexpr float kLookAhead = 9.f;      // spline units ahead that the choice looks at
  static constexpr float kClearance = 1.25f;    // sideways gap kept from an obstacle's centre line
  static constexpr float kMaxSlidePixels = 40.f;  // per frame

  bool Read() override;
  void Clear() override;
  void Play(Finger& finger) override;

 private:
  struct Obstacle {
    float distance = 0.f;  // along the spline
    float x = 0.f;         // to the right of the spline
    float halfWidth = 0.f;
  };
  [[nodiscard]] float TargetX(float distance, float x) const;

  engine::Ref<SplineFollower> follower_;
  std::vector<Obstacle> obstacles_;
};

}  // namespace nalo::bot
