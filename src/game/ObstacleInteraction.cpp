/*
 * Narrows the shield when an obstacle is hit; without a ShieldController, neither the feedback nor
 * the narrowing happens.
 */
#include "game/ObstacleInteraction.h"

#include "game/GameFeedback.h"
#include "game/ShieldController.h"

namespace nalo {

void ObstacleInteraction::ObstacleInteract() {
  ShieldController* shield = ShieldController::Instance();
  if (shield == nullptr) return;
  GameFeedback::Notify(FeedbackEvent::Obstacle);
  shield->Narrow();
}

}  // namespace nalo
