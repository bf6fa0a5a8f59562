#pragma once
// BallLimiter: the count of balls created minus balls lost in the kill zone. Every ball created
// (fired, released by a gate, thrown by an invader) raises it; only a ball entering the kill
// zone lowers it, a ball caught by a score block does not. Killed invaders throw a ball back
// only while `ballCount` is below `maxBallCount`.

#include "core/SingletonBehaviour.h"
#include "engine/data/Describe.h"

#include <string_view>

namespace nalo {

class BallLimiter : public SingletonBehaviour<BallLimiter> {
 public:
  static constexpr std::string_view TypeName = "BallLimiter";
  static void Describe(engine::FieldTable& f) {
    f.Add("ballCount", &BallLimiter::ballCount).Add("maxBallCount", &BallLimiter::maxBallCount);
  }

  int ballCount = 0;
  int maxBallCount = 60;
};

}  // namespace nalo
