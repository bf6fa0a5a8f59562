#pragma once
// InputChange: the switch from the first tap to play. FireSystem calls ChangeState(Play) while
// the game is Idle; it acts only in a frame in which the primary pointer was released.

#include "core/SingletonBehaviour.h"
#include "game/GameStates.h"

#include <string_view>

namespace nalo {

class InputChange : public SingletonBehaviour<InputChange> {
 public:
  static constexpr std::string_view TypeName = "InputChange";

  // Sets StateManager's `_state` to `_state` if the primary pointer was released this frame.
  void ChangeState(States _state);
};

}  // namespace nalo
