#pragma once
// FireData: the ball template that the cannon, the ball gates and the invaders create balls
// from.
//
//   {"type": "FireData", "fields": {"cannonBall": {"prefab": "prefabs/game/Ball.prefab.json"},
//                                   "shotForce": 1250, "forceMultiplier": 1}}
//
// `shotForce` and `forceMultiplier` are stored with the asset; nothing reads them (the balls'
// speeds are fixed by the game's rules).

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class FireData : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "FireData";
  static void Describe(engine::FieldTable& f) {
    f.Add("cannonBall", &FireData::cannonBall)
        .Add("shotForce", &FireData::shotForce)
        .Add("forceMultiplier", &FireData::forceMultiplier);
  }

  // A prefab's root carrying a Rigidbody and BallInteractions.
  engine::Ref<engine::GameObject> cannonBall;
  int shotForce = 0;
  int forceMultiplier = 0;
};

}  // namespace nalo
