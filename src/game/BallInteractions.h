#pragma once
// BallInteractions: a ball's contacts, and the level's outcome when a ball leaves play.
//
//   hits an invader (IInteractable)   the invader takes the hit; the ball bounces off and stays
//   hits a score block (ScoreBehaviour)  the stack sinks, the ball leaves play, the win test runs
//   hits the shield (tag "Player")    sparks, the ball flies forward again, the cannon pulses
//   enters a volume tagged "Destroy"  the ball leaves play and is uncounted; in Play the loss
//                                      test, then the win test run
//
// The level is decided only when a ball leaves play: with no ball left, a cannon that holds at
// the end line wins (CheckWin) and a cannon still on its way loses (CheckLose).

#include "engine/scene/Component.h"

#include <string_view>

namespace nalo {

class BallInteractions : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "BallInteractions";
  static constexpr std::string_view kShieldTag = "Player";
  static constexpr std::string_view kKillZoneTag = "Destroy";

  // No ball left and the cannon holds: Win, CompleteLevel(2), shield off, animations stopped.
  static void CheckWin();
  // No ball left and the cannon moves: Lose, FailLevel(0), shield off, animations stopped.
  static void CheckLose();

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // Removes this ball from the list and destroys it; false when it already left play (a
  // second contact before its destruction at the frame's end).
  bool LeavePlay();

  bool leftPlay_ = false;
};

}  // namespace nalo
