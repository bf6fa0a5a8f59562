/*
 * Does nothing without a shield in the level; otherwise the door's feedback is reported before the
 * shield narrows.
 */
#include "game/DoorDowngrade.h"

#include "game/GameFeedback.h"
#include "game/ShieldController.h"

namespace nalo {

void DoorDowngrade::DowngradeInteract() {
  ShieldController* shield = ShieldController::Instance();
  if (shield == nullptr) return;
  GameFeedback::Notify(FeedbackEvent::DoorDown);
  shield->Narrow();
}

}  // namespace nalo
