/*
 * Looks up three interfaces on the touched object and calls those present, in a fixed order; the
 * checks are independent, so one object may answer to several.
 */
#include "game/Interactions.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/GameInterfaces.h"

namespace nalo {

void Interactions::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (auto* obstacle = object.GetComponent<IObstacleInteractable>()) obstacle->ObstacleInteract();
  if (auto* invader = object.GetComponent<IInvaderCollision>()) invader->CollisionFail();
  if (auto* end = object.GetComponent<IEndInteraction>()) end->EndInteraction();
}

}  // namespace nalo
