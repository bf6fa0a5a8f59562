/*
 * Waits `delay` real seconds after a win and only then looks up the panel and plays it; a lost
 * level starts nothing.
 */
#include "ui/NextUnlockOnComplete.h"

#include "ui/NextUnlockPanel.h"

namespace nalo {

void NextUnlockOnComplete::OnLevelFinished(bool success) {
  if (success) StartRoutine(PlayAfterDelay());
}

engine::StagedRoutine NextUnlockOnComplete::PlayAfterDelay() {
  co_await engine::WaitRealSeconds(delay);
  if (NextUnlockPanel* panel = NextUnlockPanel::TryCurrent()) panel->PlayNextUnlockAnimation();
}

}  // namespace nalo
