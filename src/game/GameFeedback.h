#pragma once
// GameFeedback: what the player hears, feels and sees when something happens in a level. The
// game's event sites report to it in one line, and it does nothing when the level has none:
//
//   GameFeedback::Notify(FeedbackEvent::DoorUp);
//
// Each event plays its clip through the template's audio module (NaloTemplate::Audio(), on its
// pooled sources, 2D), nothing while the player's sound switch is off; door, obstacle and kill
// events also play a haptic (engine::Haptics, which keeps its own switch). Doors and obstacles
// show a pop-up of what they did above the cannon and flash the shield (FeedbackPopups). The
// win and the loss are heard when the game state turns to Win or Lose, whichever rule decided
// it. Each frame it also hands the shield value to the HUD's HudShieldValue, when it changed.
//
// Balance: the clips are set in the GameSystems prefab with a volume each; frequent ones (a
// shot every 0.2 s, the shield's bounces, the caught balls) are quiet and short, and a sound
// never plays more than `maxAtOnce` times over itself: later plays are skipped until one ends.
// Shots vary their pitch a little, drawn from a generator of this component's own: the variation
// takes nothing from the game's random numbers.

#include "core/SingletonBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Random.h"
#include "engine/base/Signal.h"
#include "engine/data/Describe.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "game/FeedbackPopups.h"
#include "game/GameStates.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace nalo {

class HudShieldValue;

enum class FeedbackEvent {
  Fire,           // the cannon fired a ball
  InvaderHit,     // a ball hit an invader that lives on
  InvaderKill,    // the killing hit
  CounterBall,    // a killed invader threw a ball back
  DoorUp,         // an upgrade door: the shield grew
  DoorDown,       // a downgrade door: the shield shrank
  Obstacle,       // an obstacle: the shield shrank
  BallsReleased,  // a ball door released its balls (a pop-up only: the door's own sound plays)
  ShieldHit,      // a ball bounced off the shield
  Coins,          // the score stack caught a ball: coins land on the counter
  Win,
  Lose,
};
inline constexpr int kFeedbackEventCount = 12;

// One event's sound, as the prefab sets it.
struct FeedbackSound {
  static constexpr int kMostAtOnce = 4;
  std::shared_ptr<engine::AudioClip> clip;  // none: the event is silent
  float volume = 1.f;                       // 0..1, on the pooled source
  float pitchJitter = 0.f;                  // each play's pitch is drawn from 1 +- this
  int maxAtOnce = 2;                        // plays heard over each other, 1..kMostAtOnce
  static void Describe(engine::FieldTable& f);
};

class GameFeedback : public SingletonBehaviour<GameFeedback> {
 public:
  static constexpr std::string_view TypeName = "GameFeedback";
  static void Describe(engine::FieldTable& f);

  // The level's feedback for `event`; nothing without a GameFeedback in the level.
  static void Notify(FeedbackEvent event);
  void Play(FeedbackEvent event);

  // Told of every sound that starts (not the skipped ones, nor any while sound is off): the
  // record of what plays when.
  engine::Signal<FeedbackEvent> SoundPlayed;

  // Stored: one sound per event.
  FeedbackSound fire, invaderHit, invaderKill, counterBall, doorUp, doorDown, obstacle, shieldHit, coins, win, lose;
  FeedbackPopups::Style popups;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] FeedbackSound* SoundOf(FeedbackEvent event);
  // Makes, at loading time, what the sounds need during play (pooled sources and their jobs).
  void WarmAudio();
  void PlaySound(FeedbackEvent event, FeedbackSound& sound);
  void PlayHaptic(FeedbackEvent event);
  void FollowOutcome();
  void FollowShieldValue();
  [[nodiscard]] float NextJitter(float range);

  FeedbackPopups popups_;
  // Per event, when each of its latest plays ends (real time, seconds): a play is skipped while
  // `maxAtOnce` of them have not ended. Times, not sources: a finished one-shot's source goes back
  // to the pool and may already play something else.
  std::array<std::array<double, FeedbackSound::kMostAtOnce>, kFeedbackEventCount> playingUntil_{};
  States lastState_ = States::Idle;
  std::optional<int> shownShieldValue_;
  engine::Ref<HudShieldValue> hudShield_;
  engine::LocalRandom jitter_{0x2545F491u};  // its own: a sound's pitch never moves the game's draws
};

}  // namespace nalo
