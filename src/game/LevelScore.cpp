/*
 * Collects a level's score on StateManager and passes it to the gallery under the active level's
 * ID. Without a StateManager, coins are not counted.
 */
#include "game/LevelScore.h"

#include "core/NaloTemplate.h"
#include "game/StateManager.h"
#include "progression/GalleryModule.h"

namespace nalo::LevelScore {

void Add(int coins) {
  if (StateManager* state = StateManager::Instance()) state->_score += coins;
}

void SubmitWonLevel() {
  GalleryModule* gallery = NaloTemplate::Gallery();
  const StateManager* state = StateManager::Instance();
  if (gallery == nullptr || state == nullptr) return;
  // With no active level, nothing is submitted.
  if (const GalleryModule::LevelHolder* level = gallery->ActiveLevel()) gallery->SubmitScore(level->ID, state->_score);
}

}  // namespace nalo::LevelScore
