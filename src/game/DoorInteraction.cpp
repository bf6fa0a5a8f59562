#include "game/DoorInteraction.h"

#include "game/ShieldController.h"

namespace nalo {

void DoorInteraction::UpgradeInteract() {
  ShieldController* shield = ShieldController::Instance();
  if (shield == nullptr) return;
  shield->UpgradeClamp();
  shield->UpgradeBlendShape();
}

}  // namespace nalo
