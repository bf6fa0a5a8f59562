/*
 * Checks what the player hears, feels and sees when something happens in the game: sounds,
 * haptics, pop-ups, the shield's flash and the HUD's shield value. FeedbackLevel boots the level
 * under the template and counts each sound reported by GameFeedback. The tests call the
 * interaction methods of named track objects directly instead of driving the cannon into them,
 * then step the engine and look at audio sources, world texts, materials or the haptics history.
 * Table-driven cases pair an action with its expected result.
 */
#include "GameFixture.h"

#include "audio/AudioModule.h"
#include "core/NaloTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/CPIBallSpawn.h"
#include "game/DoorDowngrade.h"
#include "game/DoorInteraction.h"
#include "game/FireSystem.h"
#include "game/GameFeedback.h"
#include "game/InvaderBehaviour.h"
#include "game/ObstacleInteraction.h"
#include "game/ScoreBehaviour.h"
#include "ui/HudShieldValue.h"
#include "ui/UIModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using game_testing::GameLevel;
using game_testing::Template;
using nalo::FeedbackEvent;

// The objects stand ahead of a cannon that does not advance, so they are touched only when a test
// calls them. With 9 health Tough survives a hit, while Weak with 1 health dies from its first,
// which gives one target for the hit and one for the kill.
constexpr std::string_view kTrackObjects = R"(
  { "prefab": "prefabs/game/UpgradeDoor.prefab.json", "name": "Up", "position": [0, 5, 30] },
  { "prefab": "prefabs/game/DowngradeDoor.prefab.json", "name": "Down", "position": [0, 5, 33] },
  { "prefab": "prefabs/game/BallDoor.prefab.json", "name": "Ball Door", "position": [0, 5, 36] },
  { "prefab": "prefabs/game/Obstacle.prefab.json", "name": "Obstacle", "position": [0, 5, 39] },
  { "prefab": "prefabs/game/Invader.prefab.json", "name": "Tough", "position": [2, 5, 44],
    "fields": { "InvaderBehaviour": { "invaderHealth": 9 } } },
  { "prefab": "prefabs/game/Invader.prefab.json", "name": "Weak", "position": [-2, 5, 44],
    "fields": { "InvaderBehaviour": { "invaderHealth": 1 } } },
  { "prefab": "prefabs/game/ScoreStack.prefab.json", "name": "Stack", "position": [0, 5, 48] })";

// The level with the template (its audio module and HUD), every sound heard noted by event. The
// game stays Idle: the cannon stands, and no ball leaving play decides the level.
class FeedbackLevel {
 public:
  FeedbackLevel() : level(kTrackObjects, "{}", Template::With) {
    level.Shield().shieldValue = 200;  // no narrowing in these tests loses the level
    // The handler keeps a pointer to this object, so a FeedbackLevel must stay where it was built.
    // A missing key starts at 0, so the first sound of an event makes its count 1.
    nalo::GameFeedback::Instance()->SoundPlayed.Add([this](FeedbackEvent e) { heard[e] += 1; });
  }
  // Object throws for an unknown name. The named object must carry a T, because the component
  // pointer is dereferenced directly.
  template <class T>
  T& On(std::string_view name) {
    return *level.Object(name).GetComponent<T>();
  }
  // Sources of the audio module's pool playing a clip of `clipName` ("fire", ...).
  int Playing(std::string_view clipName) {
    std::vector<engine::AudioSource*> sources;
    level.Engine().World().FindAll(sources);
    int playing = 0;
    for (const engine::AudioSource* source : sources) {
      // A source may have no clip, so the clip is tested before its name is read.
      if (source->isPlaying() && source->clip && source->clip->name() == clipName) ++playing;
    }
    return playing;
  }

  GameLevel level;
  std::map<FeedbackEvent, int> heard;
};

struct SoundCase {
  const char* name;
  const char* clip;
  FeedbackEvent event;
  std::function<void(FeedbackLevel&)> act;  // the game's own event site
};

// The cases run in this order in one shared level, so each builds on what the earlier ones left.
// Lose comes last because nothing sets the state back, and Weak can be killed just once.
const std::vector<SoundCase>& SoundCases() {
  static const std::vector<SoundCase> cases = {
      {"fire", "fire", FeedbackEvent::Fire, [](FeedbackLevel& f) { f.level.Object("Cannon").GetComponent<nalo::FireSystem>()->FireInput(); }},
      {"invader hit", "invader_hit", FeedbackEvent::InvaderHit, [](FeedbackLevel& f) { f.On<nalo::InvaderBehaviour>("Tough").InvaderInteract(); }},
      {"invader kill", "invader_kill", FeedbackEvent::InvaderKill, [](FeedbackLevel& f) { f.On<nalo::InvaderBehaviour>("Weak").InvaderInteract(); }},
      {"door up", "door_up", FeedbackEvent::DoorUp, [](FeedbackLevel& f) { f.On<nalo::DoorInteraction>("Up").UpgradeInteract(); }},
      {"door down", "door_down", FeedbackEvent::DoorDown, [](FeedbackLevel& f) { f.On<nalo::DoorDowngrade>("Down").DowngradeInteract(); }},
      {"obstacle", "obstacle", FeedbackEvent::Obstacle, [](FeedbackLevel& f) { f.On<nalo::ObstacleInteraction>("Obstacle").ObstacleInteract(); }},
      {"shield hit", "shield_hit", FeedbackEvent::ShieldHit, [](FeedbackLevel& f) {
         // At 12 units/s the ball would cover 2.4 units in 0.2 s, from z = 3 to 0.6, so it meets
         // the shield in front of the cannon within this time.
         f.level.AddBall({0.f, 0.55f, 3.f}, {0, 0, -12});
         f.level.StepSeconds(0.2);
       }},
      {"coins", "coin_land", FeedbackEvent::Coins, [](FeedbackLevel& f) { f.On<nalo::ScoreBehaviour>("Stack").GainPoint(); }},
      {"lose", "lose", FeedbackEvent::Lose, [](FeedbackLevel& f) { f.level.State()._state = nalo::States::Lose; }},
  };
  return cases;
}

TEST(GameFeedback, EachEventPlaysItsSoundOnceAndNothingWhileSoundIsOff) {
  for (const bool soundOn : {true, false}) {
    FeedbackLevel f;
    nalo::NaloTemplate::Audio()->SetAudioEnabled(soundOn);
    for (const SoundCase& c : SoundCases()) {
      SCOPED_TRACE(std::string(c.name) + (soundOn ? ", sound on" : ", sound off"));
      f.heard.clear();
      c.act(f);
      f.level.Step();
      EXPECT_EQ(f.Playing(c.clip), soundOn ? 1 : 0);
      // Reading through the brackets adds the event with a count of 0 when it was not heard. The
      // count of others below allows for that: with sound off the map holds this one entry, and 1
      // - 1 leaves 0.
      EXPECT_EQ(f.heard[c.event], soundOn ? 1 : 0);
      // Nothing else is heard, except what the event brings with it.
      const int others = static_cast<int>(f.heard.size()) - (f.heard.count(c.event) ? 1 : 0);
      // These two events may bring further sounds; a kill, for instance, also reports the counter
      // ball.
      if (c.event != FeedbackEvent::InvaderKill && c.event != FeedbackEvent::ShieldHit) {
        EXPECT_EQ(others, 0);
      }
      // A clip still running would be counted by Playing in a later case.
      f.level.StepSeconds(1.3);  // every clip over
    }
  }
}

TEST(GameFeedback, AKillAlsoThrowsTheCounterBallAndTheWinIsHeardOnceWhenTheStateTurns) {
  FeedbackLevel f;
  f.On<nalo::InvaderBehaviour>("Weak").InvaderInteract();
  EXPECT_EQ(f.heard[FeedbackEvent::InvaderKill], 1);
  EXPECT_EQ(f.heard[FeedbackEvent::CounterBall], 1);
  // Uses count rather than brackets, since a lookup through brackets would insert the very key
  // that must be missing.
  EXPECT_EQ(f.heard.count(FeedbackEvent::InvaderHit), 0u);

  f.level.State()._state = nalo::States::Win;
  // The state stays Win for many frames here, so a count of 1 shows that the change to Win is what
  // sounds, not the state itself.
  f.level.StepSeconds(0.5);
  EXPECT_EQ(f.heard[FeedbackEvent::Win], 1);
  EXPECT_EQ(f.Playing("win"), 1);
}

TEST(GameFeedback, AFrequentSoundNeverPlaysMoreThanItsLimitOverItself) {
  FeedbackLevel f;
  auto& fire = *f.level.Object("Cannon").GetComponent<nalo::FireSystem>();
  const int limit = nalo::GameFeedback::Instance()->fire.maxAtOnce;
  for (int i = 0; i < 5; ++i) fire.FireInput();  // five shots in one frame
  f.level.Step();
  // Of five shots only as many as the limit are reported, so SoundPlayed stands for sounds really
  // played and not for requests. The limit must be below five for this to show anything.
  EXPECT_EQ(f.heard[FeedbackEvent::Fire], limit);
  EXPECT_EQ(f.Playing("fire"), limit);
  f.level.StepSeconds(0.2);
  fire.FireInput();
  // The counts were not cleared, hence limit + 1. No frame is stepped after the shot: the event is
  // raised within FireInput.
  EXPECT_EQ(f.heard[FeedbackEvent::Fire], limit + 1) << "once the clips are over, a shot is heard again";
}

TEST(GameFeedback, DoorsObstaclesAndKillsPlayHapticsUnderTheSwitch) {
  for (const bool vibration : {true, false}) {
    FeedbackLevel f;
    engine::Haptics::SetEnabled(vibration);
    // The switch and the history are static and outlast the level. Without clearing, the second
    // round would start with the four entries of the first and fail its expected 0.
    engine::Haptics::ClearHistory();
    f.On<nalo::DoorInteraction>("Up").UpgradeInteract();
    f.On<nalo::DoorDowngrade>("Down").DowngradeInteract();
    f.On<nalo::ObstacleInteraction>("Obstacle").ObstacleInteract();
    f.On<nalo::InvaderBehaviour>("Weak").InvaderInteract();
    f.On<nalo::InvaderBehaviour>("Tough").InvaderInteract();  // a plain hit: none
    EXPECT_EQ(engine::Haptics::History().size(), vibration ? 4u : 0u);
  }
}

// The texts of the pop-ups showing now.
std::multiset<std::string> PopupsShown(GameLevel& level) {
  std::vector<engine::WorldText*> texts;
  level.Engine().World().FindAll(texts);
  // A multiset keeps equal texts apart, so two pop-ups both reading "+20" would not pass for one.
  std::multiset<std::string> shown;
  for (const engine::WorldText* text : texts) {
    // rfind with position 0 matches only at the start of the name, so this is a prefix test that
    // also accepts names with a suffix.
    if (text->gameObject().name().rfind("Feedback Popup", 0) == 0) shown.insert(text->text);
  }
  return shown;
}

TEST(GameFeedback, EachDoorAndObstacleShowsWhatItDidAboveTheCannonForAMoment) {
  struct PopupCase {
    const char* name;
    std::function<void(FeedbackLevel&)> act;
    std::multiset<std::string> shown;
  };
  const std::vector<PopupCase> cases = {
      {"upgrade door", [](FeedbackLevel& f) { f.On<nalo::DoorInteraction>("Up").UpgradeInteract(); }, {"+20"}},
      {"downgrade door", [](FeedbackLevel& f) { f.On<nalo::DoorDowngrade>("Down").DowngradeInteract(); }, {"-20"}},
      {"obstacle", [](FeedbackLevel& f) { f.On<nalo::ObstacleInteraction>("Obstacle").ObstacleInteract(); }, {"-20"}},
      {"ball door", [](FeedbackLevel& f) {
         // A ball door carries both components, so two calls are needed for its two pop-ups.
         f.On<nalo::DoorInteraction>("Ball Door").UpgradeInteract();
         f.On<nalo::CPIBallSpawn>("Ball Door").SpawnBalls();
       }, {"+20", "+5 BALLS"}},
  };
  for (const PopupCase& c : cases) {
    SCOPED_TRACE(c.name);
    FeedbackLevel f;
    EXPECT_TRUE(PopupsShown(f.level).empty());
    c.act(f);
    f.level.StepSeconds(0.3);
    EXPECT_EQ(PopupsShown(f.level), c.shown);
    std::vector<engine::WorldText*> texts;
    f.level.Engine().World().FindAll(texts);
    for (const engine::WorldText* text : texts) {
      if (text->gameObject().name().rfind("Feedback Popup", 0) != 0) continue;
      EXPECT_GT(text->transform().position().y, f.level.Cannon().transform().position().y + 2.f) << "above the cannon";
    }
    // Together with the 0.3 s above this makes 0.9 s, just past the pop-up's life.
    f.level.StepSeconds(0.6);
    EXPECT_TRUE(PopupsShown(f.level).empty()) << "gone after 0.8 s";
  }
}

TEST(GameFeedback, TheShieldFlashesWithoutTouchingItsColliderBeyondTheDoorsRule) {
  FeedbackLevel f;
  nalo::ShieldController& shield = f.level.Shield();
  engine::Renderer& renderer = *shield.blendMesh;
  // Taken before the door is touched, as the colour to which the flash must return.
  const engine::Color own = renderer.material().color();
  const float colliderX = shield.ShieldCollider()->size().x;
  f.On<nalo::DoorInteraction>("Up").UpgradeInteract();
  f.level.Step();
  EXPECT_NE(renderer.material().color().g, own.g) << "flashing";
  f.level.StepSeconds(0.2);
  const engine::Color after = renderer.material().color();
  EXPECT_NEAR(after.r, own.r, 1e-5);
  EXPECT_NEAR(after.g, own.g, 1e-5);
  EXPECT_NEAR(after.a, own.a, 1e-5);
  // One upgrade widens the collider by one step. A flash that scaled the collider too would leave
  // a different width.
  EXPECT_NEAR(shield.ShieldCollider()->size().x, colliderX + nalo::ShieldController::kColliderStep, 1e-5);
}

TEST(GameFeedback, TheHudShowsTheShieldValueAndFollowsIt) {
  FeedbackLevel f;
  f.level.Shield().shieldValue = 20;
  f.level.Step();
  nalo::HudShieldValue* hud = f.level.Engine().World().FindFirst<nalo::HudShieldValue>(true);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->shown(), 20);
  EXPECT_EQ(hud->valueText->text(), "20");
  f.On<nalo::DoorInteraction>("Up").UpgradeInteract();
  f.level.Step();
  EXPECT_EQ(hud->valueText->text(), "40");
  // The door and the obstacle take 20 each, so 40 falls to 0. The HUD stays active there: zero is
  // a value to show, unlike having no shield.
  f.On<nalo::DoorDowngrade>("Down").DowngradeInteract();
  f.On<nalo::ObstacleInteraction>("Obstacle").ObstacleInteract();
  f.level.Step();
  EXPECT_EQ(hud->valueText->text(), "0");
  EXPECT_TRUE(hud->gameObject().activeSelf());

  // The HUD is read after the level's scene has been replaced, so it has to live outside that
  // scene.
  f.level.Engine().LoadSceneJson(R"({"objects": []})");
  f.level.Step();
  EXPECT_FALSE(hud->gameObject().activeSelf()) << "a level without a shield shows none";
}

}  // namespace
