#pragma once
// AutoplayBot: plays the cannon game as a person would, only through the pointer. Before each
// frame it looks at what is on the screen and moves its finger:
//
//   main menu shown           after a moment's look, a tap (down, then up) on the start button
//                             where it is drawn; the same release sets the cannon off
//   playing                   hold and drag: the finger swerves the cannon to the position the
//                             TrackPilot chooses, lifting and taking hold again near the
//                             screen's edge, as a thumb does on a long swerve; within the
//                             player's limits (PlayerLimits: reaction time, aiming error,
//                             thumb speed)
//   level failed menu shown   a tap on its restart button, once one is drawn; until then it
//                             waits
//   level completed           nothing: the menu moves on to the next level by itself
//
// After each frame it notes the level lifecycle's events (a level loaded, started, won or lost)
// for its owner to print. It reads the game's state only to know what a player would see.
//
//   bot::BotInput& input = ...;            // the engine's input source
//   bot::AutoplayBot bot(input.Finger(), {.levels = 3});
//   while (!bot.Done()) { bot.BeforeFrame(); engine.RunFrame(); bot.AfterFrame(); }

#include "engine/input/ScriptedInput.h"
#include "engine/scene/Ref.h"
#include "game/bot/BotStrategy.h"
#include "game/bot/DelayedAim.h"
#include "game/bot/Finger.h"
#include "game/bot/PlayerLimits.h"
#include "game/bot/TrackPilot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace nalo {
class GameManager;
enum class UIElementType : int32_t;
}  // namespace nalo

namespace nalo::bot {

struct AutoplaySettings {
  bool steer = true;    // false: it taps start and the menus but never steers nor swipes nor shoots (a lazy player)
  int levels = 0;       // end after this many outcomes (and the flow moving on); 0: never
  float lookSeconds = 0.4f;  // real seconds a menu is looked at before the tap
  // Game seconds from a level's load to its outcome before the bot gives it up (a timeout
  // outcome, and the bot is done): far above the minute the longest level takes.
  double levelTimeout = 180;
  PlayerLimits player = PlayerLimits::Perfect();  // how well it steers (PlayerLimits.h)
  uint64_t seed = 0;  // seeds the player's aiming errors: the same seed, the same run
};

struct BotEvent {
  enum class Kind { LevelLoaded, LevelStarted, Outcome, Tap };
  Kind kind = Kind::LevelLoaded;
  std::string level;      // the level's ID (its scene's name)
  bool won = false;       // Outcome
  bool timedOut = false;  // Outcome: the bot gave the level up after the settings' levelTimeout
  int ballsCaught = 0;    // Outcome: balls taken by the score blocks
  int64_t coinsShown = 0; // Outcome: the coin total the HUD shows
  double levelSeconds = 0;  // Outcome: game seconds from the start tap
  std::string button;     // Tap: the name of the button tapped
  int64_t frame = 0;
};

class AutoplayBot {
 public:
  AutoplayBot(engine::ScriptedInput& input, AutoplaySettings settings);
  ~AutoplayBot();

  void BeforeFrame();
  void AfterFrame();

  // The settings' number of outcomes is reached and the flow has moved on (the next level or
  // the restart is loading), or it has had ten seconds to do so; or a level timed out.
  [[nodiscard]] bool Done() const { return done_; }
  [[nodiscard]] bool TimedOut() const { return timedOut_; }
  [[nodiscard]] int Outcomes() const { return outcomes_; }
  [[nodiscard]] int Wins() const { return wins_; }

  // Called for every event, in order, after the frame it happened in.
  std::function<void(const BotEvent&)> onEvent;

  // A strategy for another kind of level (BotStrategy.h); asked in the order added.
  void AddStrategy(std::unique_ptr<BotStrategy> strategy) { strategies_.push_back(std::move(strategy)); }

 private:
  struct OutcomeBox {
    std::optional<bool> won;
  };

  void Emit(BotEvent event);
  void NoticeLevel();
  // The first button of the menu that a tap at its centre would reach, or null.
  [[nodiscard]] engine::Button* TappableButton(UIElementType menu, bool preferRestart) const;
  void TapWhenLooked(UIElementType menu, bool preferRestart);
  void Steer();

  Finger finger_;
  AutoplaySettings settings_;
  TrackPilot pilot_;
  DelayedAim aim_;
  double liftedAt_ = -1;  // game time the steering thumb last lifted
  std::vector<std::unique_ptr<BotStrategy>> strategies_;
  BotStrategy* strategy_ = nullptr;  // the one playing the current level; null: the cannon's steering

  engine::Ref<GameManager> manager_;  // the level's lifecycle that the bot listens to
  std::shared_ptr<OutcomeBox> outcome_;
  std::string level_;
  bool started_ = false;
  bool decided_ = false;
  double loadedAt_ = -1;  // game time the bot noticed its level; -1 in a passing scene
  double startedAt_ = 0;
  double lookingSince_ = -1;  // real time a tappable button was first seen
  bool tapPending_ = false;   // the finger is down on a button; it lifts next frame
  std::string tapButton_;
  bool restartTapped_ = false;  // the failed menu's button was tapped; the restart is under way
  double restartTappedAt_ = 0;
  bool warnedNoRestart_ = false;

  int outcomes_ = 0;
  int wins_ = 0;
  bool finishing_ = false;
  double finishingSince_ = 0;
  bool done_ = false;
  bool timedOut_ = false;
};

}  // namespace nalo::bot
