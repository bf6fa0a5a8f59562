/*
 * Raises the shield's clamp, then its blend shape, and reports feedback last; without a shield
 * nothing happens at all.
 */
#include "game/DoorInteraction.h"

#include "game/GameFeedback.h"
#include "game/ShieldController.h"

namespace nalo {

void DoorInteraction::UpgradeInteract() {
  ShieldController* shield = ShieldController::Instance();
  if (shield == nullptr) return;
  shield->UpgradeClamp();
  shield->UpgradeBlendShape();
  GameFeedback::Notify(FeedbackEvent::DoorUp);
}

}  // namespace nalo
