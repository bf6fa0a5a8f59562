#pragma once
// InvaderCollision: an invader's contact volume (a trigger). When the cannon touches it
// (Interactions calls CollisionFail), a routine waits 0.1 s of game time and then, in order:
// pulses the cannon's body, tips the cannon over, disables the shield's collider, bursts the
// crash particles, stops the cannon's animations, sets Lose and reports FailLevel(0). During
// the 0.1 s the game is still in Play. Each contact starts its own routine; the level lifecycle
// ignores a second outcome.

#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"
#include "game/GameInterfaces.h"
#include "game/GameStates.h"

#include <string_view>

namespace nalo {

class InvaderCollision : public engine::Component, public IInvaderCollision {
 public:
  static constexpr std::string_view TypeName = "InvaderCollision";
  static constexpr float kFailDelay = 0.1f;  // game seconds from the touch to the defeat

  void CollisionFail() override;
  // Sets StateManager's `_state` at once.
  void ChangeState(States _state);
  // GameManager::FailLevel(0).
  void CallLose();

 private:
  engine::StagedRoutine FailAfterDelay();
};

}  // namespace nalo
