/*
 * Turns a caught ball into one step of the block stack and a gain in coins. The blocks move first;
 * then the level score, the feedback and the HUD follow.
 */
#include "game/ScoreBehaviour.h"

#include "core/NaloTemplate.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/GameFeedback.h"
#include "game/LevelScore.h"
#include "ui/UIModule.h"

namespace nalo {

void ScoreBehaviour::OnCreate() {
  if (engine::TweenManager* tweens = engine::TweenManager::TryCurrent())
    tweens->ReserveStartsPerFrame(static_cast<uint32_t>(scoreBlocks.size()) * kBallsCaughtInOneFrame + kTweensBesideTheStack);
}

void ScoreBehaviour::DestroyCollided() {
  // With no blocks listed, a ball earns no coins either.
  if (scoreBlocks.empty()) return;
  MoveBlocks();
  GainPoint();
}

void ScoreBehaviour::MoveBlocks() {
  for (const auto& block : scoreBlocks) {
    // Finishing the running slide first means the next target counts from a full drop: 0, -1.75,
    // -3.5, even when balls come quickly.
    engine::Tweens::Complete("Move");
    if (!block) continue;
    engine::Transform& t = block->transform();
    engine::Tweens::LocalMoveY(t, t.localPosition().y - kBlockDrop, kBlockSeconds).SetId("Move");
  }
}

void ScoreBehaviour::GainPoint() {
  LevelScore::Add(kCoinsPerBall);
  GameFeedback::Notify(FeedbackEvent::Coins);
  UIModule* ui = NaloTemplate::UI();
  if (ui == nullptr) return;
  // The display reads -1 before its first write; the stack counts from what is shown.
  const int64_t shown = std::max<int64_t>(ui->DisplayedTotalCoins(), 0);
  ui->SetTotalCoins(shown + kCoinsPerBall, true);
}

}  // namespace nalo
