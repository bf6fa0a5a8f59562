/*
 * Ties a state change to the pointer's release; a call in another frame is dropped, not
 * remembered.
 */
#include "game/InputChange.h"

#include "engine/input/Input.h"
#include "game/StateManager.h"

namespace nalo {

void InputChange::ChangeState(States _state) {
  if (!engine::Input::State().pointerUp()) return;
  if (StateManager* manager = StateManager::Instance()) manager->_state = _state;
}

}  // namespace nalo
