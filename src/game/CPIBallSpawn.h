#pragma once
// CPIBallSpawn: a gate door that releases five extra balls when the cannon passes through it
// (GateInteractor calls SpawnBalls). The balls appear at the first five `shootPositions`, without
// rotation, and roll forward at 20 to 25 units per second.

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/FireData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace nalo {

class CPIBallSpawn : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "CPIBallSpawn";
  static constexpr int kBallsPerGate = 5;
  static constexpr float kMinForwardSpeed = 20.f;  // units per second
  static constexpr float kMaxForwardSpeed = 25.f;
  static void Describe(engine::FieldTable& f) {
    f.Add("_fireData", &CPIBallSpawn::_fireData).Add("shootPositions", &CPIBallSpawn::shootPositions);
  }

  void SpawnBalls();

  std::shared_ptr<FireData> _fireData;
  std::vector<engine::Ref<engine::Transform>> shootPositions;  // at least five

 private:
  bool missingBallReported_ = false;
};

}  // namespace nalo
