/*
 * Turns tap and swipe events into shots. The event handlers only set flags; the late update reads
 * and clears them, so a tap and a swipe of one frame are judged together, whichever came first. A
 * finished shot is retired before the new tap is looked at, which lets that tap shoot in the same
 * frame.
 */
#include "runner/RunnerShooter.h"

#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "input/SwipeDetector.h"
#include "input/TapDetector.h"
#include "lifecycle/GameManager.h"
#include "runner/RunnerPlayer.h"

namespace nalo {

void RunnerShooter::Describe(engine::FieldTable& f) {
  f.Add("shotTemplate", &RunnerShooter::shotTemplate).Add("animator", &RunnerShooter::animator);
}

void RunnerShooter::OnEnable() {
  tapToken_ = TapDetector::OnTap.Add([this] { tapped_ = true; });
  swipeToken_ = SwipeDetector::OnSwipe.Add([this](SwipeData) { swiped_ = true; });
}

void RunnerShooter::OnDisable() {
  TapDetector::OnTap.Remove(tapToken_);
  SwipeDetector::OnSwipe.Remove(swipeToken_);
}

// Without a GameManager or a RunnerPlayer, that condition counts as met.
bool RunnerShooter::MayShoot() const {
  const GameManager* manager = GameManager::Instance();
  const RunnerPlayer* player = GetComponent<RunnerPlayer>();
  return shotTemplate && !shot_ && (manager == nullptr || manager->IsGamePlaying()) && (player == nullptr || !player->dead());
}

void RunnerShooter::OnLateUpdate() {
  if (ShootRaycastSequence* done = shot_.Get(); done != nullptr && !done->enabled()) {
    if (animator) animator->SetBool(ShootRaycastSequence::kShootParameter, false);
    engine::World::Current().Destroy(done->gameObject());
    shot_ = {};
  }
  const bool shoot = tapped_ && !swiped_;
  // Cleared even when no shot follows: a tap made during a shot is dropped, not saved up.
  tapped_ = false;
  swiped_ = false;
  if (!shoot || !MayShoot()) return;
  engine::GameObject& copy = engine::World::Current().Instantiate(*shotTemplate, &transform());
  copy.SetActive(true);
  shot_ = copy.GetComponent<ShootRaycastSequence>();
  ++shotsFired_;
}

}  // namespace nalo
