#include "game/ObstacleInteraction.h"

#include "game/ShieldController.h"

namespace nalo {

void ObstacleInteraction::ObstacleInteract() {
  if (ShieldController* shield = ShieldController::Instance()) shield->Narrow();
}

}  // namespace nalo
