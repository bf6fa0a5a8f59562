#include "game/DoorDowngrade.h"

#include "game/ShieldController.h"

namespace nalo {

void DoorDowngrade::DowngradeInteract() {
  if (ShieldController* shield = ShieldController::Instance()) shield->Narrow();
}

}  // namespace nalo
