#pragma once
// ScoreBehaviour: the catcher of the score area, behind the end wall. Every ball that hits it
// sinks the stack of `scoreBlocks` by 1.75 units and adds 20 to the coin total shown in the HUD
// (the shop's stored coins do not change). The ball itself leaves play through BallInteractions.
//
// MoveBlocks walks the blocks in list order, completing every running "Move" tween before it
// starts the block's own: all blocks but the last drop at once and only the last slides over
// 0.25 s. The blocks are never taken off the list, so the stack sinks again with every ball.

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace nalo {

class ScoreBehaviour : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ScoreBehaviour";
  static constexpr float kBlockDrop = 1.75f;  // units per caught ball
  static constexpr float kBlockSeconds = 0.25f;
  static constexpr int kCoinsPerBall = 20;
  static void Describe(engine::FieldTable& f) { f.Add("scoreBlocks", &ScoreBehaviour::scoreBlocks); }

  // A ball was caught: with blocks, the stack sinks and the shown coins rise.
  void DestroyCollided();
  void MoveBlocks();
  void GainPoint();

  std::vector<engine::Ref<engine::GameObject>> scoreBlocks;

 protected:
  // Keeps room for the tweens of the balls caught in one frame (each moves every block; a sunk
  // wall lets a pile in at once), so that the ending of a strong run grows nothing in play.
  void OnCreate() override;

 private:
  static constexpr uint32_t kBallsCaughtInOneFrame = 16;
  static constexpr uint32_t kTweensBesideTheStack = 512;
};

}  // namespace nalo
