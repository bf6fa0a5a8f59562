#pragma once
// StateManager: the cannon game's shared state, one per level scene. Both fields are plain and
// read and written directly by the game's components:
//
//   _state         Idle -> Play on the first release (InputChange, from FireSystem), then Win or
//                  Lose (BallInteractions, ShieldController, InvaderCollision); nothing moves it
//                  back, the next level or a restart loads a new scene.
//   _cannonStates  Move while the cannon advances; the end line sets Hold (EndBehaviour).
//
// A level scene sets `_state` to Idle and `_cannonStates` to Move (the defaults).

#include "core/SingletonBehaviour.h"
#include "engine/data/Describe.h"
#include "game/GameStates.h"

#include <string_view>

namespace nalo {

class StateManager : public SingletonBehaviour<StateManager> {
 public:
  static constexpr std::string_view TypeName = "StateManager";
  static void Describe(engine::FieldTable& f) {
    f.Add("_state", &StateManager::_state).Add("_cannonStates", &StateManager::_cannonStates);
  }

  // True when a StateManager exists and the game state is `state`.
  [[nodiscard]] static bool Is(States state) {
    const StateManager* manager = Instance();
    return manager != nullptr && manager->_state == state;
  }

  States _state = States::Idle;
  CannonStates _cannonStates = CannonStates::Move;
  // Coins the score blocks showed in this level: its score when it is won (LevelScore.h).
  int _score = 0;
};

}  // namespace nalo
