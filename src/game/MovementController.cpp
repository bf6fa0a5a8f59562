/*
 * Advances its own object each frame, but only while both states allow it; without a StateManager
 * it stands still.
 */
#include "game/MovementController.h"

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"
#include "game/StateManager.h"

namespace nalo {

void MovementController::OnUpdate() {
  const StateManager* state = StateManager::Instance();
  if (state == nullptr || state->_state != States::Play || state->_cannonStates != CannonStates::Move) return;
  CannonMovement(transform());
}

void MovementController::CannonMovement(engine::Transform& _cannonObject) const {
  // At speed 5, a frame of 0.02 s moves it 0.1 units.
  _cannonObject.SetPosition(_cannonObject.position() + _cannonObject.forward() * (desiredSpeed * engine::Time::deltaTime()));
}

}  // namespace nalo
