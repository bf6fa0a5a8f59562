/*
 * Snapshots the on-screen counter and the stored total at level start, and on the game-over event
 * turns their differences into the level's gain and the amount still to bank. The started flag
 * ties each outcome to one start, so a repeated event banks nothing.
 */
#include "game/LevelCoins.h"

#include <algorithm>

#include "core/NaloTemplate.h"
#include "lifecycle/GameManager.h"
#include "shop/ShopModule.h"
#include "ui/CompletedCoinsText.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

int64_t ShownCoins() {
  const UIModule* ui = NaloTemplate::UI();
  // The counter reads -1 before its first write.
  return ui != nullptr ? std::max<int64_t>(ui->DisplayedTotalCoins(), 0) : 0;
}

int64_t StoredCoins() {
  const ShopModule* shop = NaloTemplate::Shop();
  return shop != nullptr ? shop->Coins() : 0;
}

}  // namespace

void LevelCoins::OnStart() {
  if (GameManager* manager = GameManager::Instance()) {
    gameOverToken = manager->GameOverEvent.Add([this](bool success) { OnGameOver(success); });
  }
}

void LevelCoins::OnDestroy() {
  NaloBehaviour::OnDestroy();
  // A token of 0 means no handler was added, so there is nothing to remove.
  if (GameManager* manager = GameManager::Instance(); manager != nullptr && gameOverToken != 0) {
    manager->GameOverEvent.Remove(gameOverToken);
  }
}

void LevelCoins::OnLevelStarted() {
  shownAtStart = ShownCoins();
  storedAtStart = StoredCoins();
  levelGain = 0;
  bankedCoins = 0;
  started = true;
  CompletedCoinsText::Show(0);
}

void LevelCoins::OnGameOver(bool success) {
  if (!started) return;
  started = false;
  if (!success) return;
  const int64_t shownGain = ShownCoins() - shownAtStart;
  const int64_t storedGain = StoredCoins() - storedAtStart;
  levelGain = std::max<int64_t>(shownGain, 0);
  // If the counter rose by 50 and 20 of that was stored already, 30 is banked; a negative
  // difference banks 0.
  bankedCoins = std::max<int64_t>(shownGain - storedGain, 0);
  if (bankedCoins > 0) {
    if (ShopModule* shop = NaloTemplate::Shop()) shop->IncrementCoins(bankedCoins, true);
  }
  CompletedCoinsText::Show(levelGain);
}

}  // namespace nalo
