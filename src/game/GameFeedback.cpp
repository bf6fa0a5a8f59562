/*
 * Turns game events into sound, haptics, pop-ups and a shield flash, and mirrors the shield value
 * to the HUD. Events arrive through Notify, which forwards to Play on the level's instance; Win
 * and Lose are instead noticed by polling the game state in OnUpdate. Play looks up the event's
 * sound and haptic, then chooses the pop-up. OnStart must run first, since it builds the pop-ups,
 * finds the HUD display and records the state that later changes are measured against.
 */
#include "game/GameFeedback.h"

#include "animation/AnimationSystem.h"
#include "audio/AudioModule.h"
#include "core/NaloTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/World.h"
#include "game/CannonController.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"
#include "ui/HudShieldValue.h"

#include <algorithm>

namespace nalo {

namespace {

// Events that fall to the default have no haptic, so a new event stays still until it is given a
// case here.
std::optional<engine::HapticType> HapticOf(FeedbackEvent event) {
  switch (event) {
    case FeedbackEvent::DoorUp:
    case FeedbackEvent::InvaderKill:
      return engine::HapticType::LightImpact;
    case FeedbackEvent::DoorDown:
      return engine::HapticType::MediumImpact;
    case FeedbackEvent::Obstacle:
      return engine::HapticType::HeavyImpact;
    default:
      return std::nullopt;
  }
}

}  // namespace

void FeedbackSound::Describe(engine::FieldTable& f) {
  f.Add("clip", &FeedbackSound::clip)
      .Add("volume", &FeedbackSound::volume)
      .Add("pitchJitter", &FeedbackSound::pitchJitter)
      .Add("maxAtOnce", &FeedbackSound::maxAtOnce);
}

void GameFeedback::Describe(engine::FieldTable& f) {
  f.Add("fire", &GameFeedback::fire)
      .Add("invaderHit", &GameFeedback::invaderHit)
      .Add("invaderKill", &GameFeedback::invaderKill)
      .Add("counterBall", &GameFeedback::counterBall)
      .Add("doorUp", &GameFeedback::doorUp)
      .Add("doorDown", &GameFeedback::doorDown)
      .Add("obstacle", &GameFeedback::obstacle)
      .Add("shieldHit", &GameFeedback::shieldHit)
      .Add("coins", &GameFeedback::coins)
      .Add("win", &GameFeedback::win)
      .Add("lose", &GameFeedback::lose)
      .Add("popups", &GameFeedback::popups);
}

void GameFeedback::Notify(FeedbackEvent event) {
  if (GameFeedback* feedback = Instance()) feedback->Play(event);
}

void GameFeedback::OnStart() {
  WarmAudio();
  const CannonController* cannon = engine::World::Current().FindFirst<CannonController>();
  const ShieldController* shield = ShieldController::Instance();
  popups_.Make(popups, cannon != nullptr ? &cannon->transform() : nullptr,
               shield != nullptr ? shield->blendMesh.Get() : nullptr);
  hudShield_.Reset(engine::World::Current().FindFirst<HudShieldValue>(true));
  // Start from the current state, so that only a later change to Win or Lose is heard.
  if (const StateManager* state = StateManager::Instance()) lastState_ = state->_state;
  // Fills the HUD now rather than at the first update; shownShieldValue_ is still empty, so any
  // value counts as changed.
  FollowShieldValue();
}

// Does nothing if sound is off when the level starts; later plays then fetch their sources without
// this preparation.
void GameFeedback::WarmAudio() {
  AudioModule* audio = NaloTemplate::Audio();
  if (audio == nullptr || !audio->AudioEnabled()) return;
  int most = 0;
  for (int e = 0; e < kFeedbackEventCount; ++e) {
    if (const FeedbackSound* sound = SoundOf(static_cast<FeedbackEvent>(e)); sound != nullptr && sound->clip) {
      // The same clamp as in PlaySound, so the total matches what can really overlap: eleven
      // sounds with clips at 2 plays each make 22 sources.
      most += std::clamp(sound->maxAtOnce, 1, FeedbackSound::kMostAtOnce);
    }
  }
  // As many sources, and jobs that return them, as can play at once, taken together now so
  // that the pool and the job lists have their room; each job gives its source back at once,
  // having no clip to wait for.
  std::array<engine::Ref<engine::AudioSource>, kFeedbackEventCount * FeedbackSound::kMostAtOnce> taken;
  // Take them all before returning any; fetching and returning one at a time could hand out the
  // same source again and leave the pool small.
  for (int i = 0; i < most; ++i) taken[static_cast<size_t>(i)] = audio->FetchAudioSource();
  for (int i = 0; i < most; ++i) {
    if (engine::AudioSource* source = taken[static_cast<size_t>(i)].Get()) {
      source->clip.reset();
      AnimationSystem<AudioModule::WaitForClipAnimation>::NewAnimation().Initialize(source);
    }
  }
}

void GameFeedback::OnDestroy() {
  // The HUD outlives the level: a level without a shield shows none.
  if (HudShieldValue* hud = hudShield_.Get()) hud->Hide();
  SingletonBehaviour::OnDestroy();
}

void GameFeedback::OnUpdate() {
  popups_.Step(engine::Time::deltaTime());
  FollowOutcome();
  FollowShieldValue();
}

void GameFeedback::FollowOutcome() {
  const StateManager* state = StateManager::Instance();
  // Polling sees only the state at each update: one that is entered and left between two updates
  // goes unheard.
  if (state == nullptr || state->_state == lastState_) return;
  lastState_ = state->_state;
  if (lastState_ == States::Win) Play(FeedbackEvent::Win);
  if (lastState_ == States::Lose) Play(FeedbackEvent::Lose);
}

void GameFeedback::FollowShieldValue() {
  const ShieldController* shield = ShieldController::Instance();
  HudShieldValue* hud = hudShield_.Get();
  // The shown value is recorded only when there is a HUD to receive it. An unchanged value stops
  // here, so the HUD is not updated every frame.
  if (shield == nullptr || hud == nullptr || shownShieldValue_ == shield->shieldValue) return;
  shownShieldValue_ = shield->shieldValue;
  hud->Show(shield->shieldValue);
}

void GameFeedback::Play(FeedbackEvent event) {
  // BallsReleased has no sound entry and gives null here, yet still gets its pop-up below, without
  // a flash.
  if (FeedbackSound* sound = SoundOf(event)) PlaySound(event, *sound);
  PlayHaptic(event);
  switch (event) {
    case FeedbackEvent::DoorUp:
      popups_.Show(FeedbackPopups::Kind::Gain);
      popups_.Flash(FeedbackPopups::Kind::Gain);
      break;
    case FeedbackEvent::DoorDown:
    case FeedbackEvent::Obstacle:
      popups_.Show(FeedbackPopups::Kind::Loss);
      popups_.Flash(FeedbackPopups::Kind::Loss);
      break;
    case FeedbackEvent::BallsReleased:
      popups_.Show(FeedbackPopups::Kind::Balls);
      break;
    default:
      break;
  }
}

FeedbackSound* GameFeedback::SoundOf(FeedbackEvent event) {
  switch (event) {
    case FeedbackEvent::Fire:
      return &fire;
    case FeedbackEvent::InvaderHit:
      return &invaderHit;
    case FeedbackEvent::InvaderKill:
      return &invaderKill;
    case FeedbackEvent::CounterBall:
      return &counterBall;
    case FeedbackEvent::DoorUp:
      return &doorUp;
    case FeedbackEvent::DoorDown:
      return &doorDown;
    case FeedbackEvent::Obstacle:
      return &obstacle;
    case FeedbackEvent::ShieldHit:
      return &shieldHit;
    case FeedbackEvent::Coins:
      return &coins;
    case FeedbackEvent::Win:
      return &win;
    case FeedbackEvent::Lose:
      return &lose;
    case FeedbackEvent::BallsReleased:
      return nullptr;
  }
  return nullptr;
}

void GameFeedback::PlaySound(FeedbackEvent event, FeedbackSound& sound) {
  AudioModule* audio = NaloTemplate::Audio();
  if (audio == nullptr || !sound.clip || !audio->AudioEnabled()) return;
  // Only the first `voices` end times of the event's row are used. With two voices ending at 3.0
  // and 3.4, a play at 2.9 is skipped, while one at 3.2 takes the first.
  auto& until = playingUntil_[static_cast<size_t>(event)];
  const int voices = std::clamp(sound.maxAtOnce, 1, FeedbackSound::kMostAtOnce);
  const double now = engine::Time::realtimeSinceStartup();
  // The voice that ends first is the one to take: free when it has ended.
  auto voice = std::min_element(until.begin(), until.begin() + voices);
  if (*voice > now) return;
  const float pitch = 1.f + NextJitter(sound.pitchJitter);
  engine::Ref<engine::AudioSource> source = audio->Play2DClip(sound.clip, false, pitch);
  // Without a source the voice's end time stays as it was and SoundPlayed is not raised, so a
  // failed play blocks no later one. On success the voice is held for the clip's length divided by
  // pitch: 0.5 s at pitch 1.25 lasts 0.4 s.
  if (!source) return;
  source->volume = std::clamp(sound.volume, 0.f, 1.f);
  *voice = now + sound.clip->length() / pitch;
  SoundPlayed(event);
}

void GameFeedback::PlayHaptic(FeedbackEvent event) {
  if (const std::optional<engine::HapticType> type = HapticOf(event)) engine::Haptics::Play(*type);
}

float GameFeedback::NextJitter(float range) {
  // No jitter takes no draw, so sounds with a fixed pitch do not advance the generator.
  if (range <= 0.f) return 0.f;
  // Maps a draw from 0..1 to -1..1 and scales it: a draw of 0.75 with range 0.1 gives 0.05, so
  // pitch 1.05. The cap of 0.5 keeps the pitch at 0.5 or more, which PlaySound needs because it
  // divides by it.
  return (jitter_.Value() * 2.f - 1.f) * std::min(range, 0.5f);
}

}  // namespace nalo
