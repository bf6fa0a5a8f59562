/*
 * Passes a trigger contact on to whatever the touched door carries; each component is looked up on
 * the door's own object, and an absent one is skipped.
 */
#include "game/GateInteractor.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/CPIBallSpawn.h"
#include "game/GameInterfaces.h"
#include "game/GateBehaviour.h"

namespace nalo {

void GateInteractor::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& door = other.gameObject();
  if (auto* upgrade = door.GetComponent<IDoorUpgrade>()) upgrade->UpgradeInteract();
  if (auto* downgrade = door.GetComponent<IDoorDowngrade>()) downgrade->DowngradeInteract();
  // The gate is looked for on the direct parent only, so a door nested deeper closes nothing.
  if (const engine::Transform* parent = door.transform().parent()) {
    if (const auto* gate = parent->gameObject().GetComponent<GateBehaviour>()) gate->DisableDoors();
  }
  if (auto* spawn = door.GetComponent<CPIBallSpawn>()) spawn->SpawnBalls();
}

}  // namespace nalo
