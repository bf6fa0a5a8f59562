/*
 * Drives the whole template through its level flow: main menu, start, win or loss, end menu, next
 * level, restart and skip. SetUp only writes the level catalogue, and a test may replace it before
 * Boot writes the scenes, builds the engine on that folder, installs the template and runs the
 * first frame. After that the tests act through the GameManager or the UI's buttons and callbacks,
 * step the clock, and read the outcome from the active scene, the visible menus, the captured
 * analytics and recorders for ads and haptics.
 */
#include "lifecycle/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembly/TemplateRoot.h"
#include "engine/base/Application.h"
#include "engine/haptics/Haptics.h"
#include "device/ParticlesHolder.h"
#include "engine/scene/World.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "progression/GalleryModule.h"
#include "shop/ShopModule.h"
#include "services/AdsModule.h"
#include "support/RecordingAdsNetwork.h"
#include "support/TemplateAssets.h"
#include "support/TestEngine.h"
#include "audio/AudioModule.h"
#include "ui/UIModule.h"

namespace nalo {
namespace {

using testing_support::TemplateAssets;
using testing_support::TestEngine;

constexpr const char* kLevel = R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})";

// Remembers which scene was active when the level was closed.
class ClosingProbe : public NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "ClosingProbe";
  // Static because the probe goes away with its scene while the record is read afterwards; it
  // outlives a test as well, so SetUp clears it.
  static inline std::vector<std::string> closedIn;

 protected:
  void OnLevelClosed() override { closedIn.push_back(engine::World::Current().activeScene().name()); }
};

// The template with a catalogue of two levels, L1 and L2, each a scene with its GameManager.
class LevelFlow : public ::testing::Test {
 protected:
  // Only files are written here. The engine is built later, in Boot, so a test can still overwrite
  // the catalogue; both asset names get the same text, and a test that changes one has to change
  // the other.
  void SetUp() override {
    const std::string catalogue = R"({"type": "GalleryConfiguration", "fields": {"CheckpointsPerLevel": 3,
        "m_levels": [{"ID": "L1"}, {"ID": "L2"}]}})";
    assets.Write("resources/Default Gallery Config.asset.json", catalogue);
    assets.Write("resources/GalleryConfiguration.asset.json", catalogue);
    ClosingProbe::closedIn.clear();
  }

  // The first scene in the list is the one the engine opens with. Scenes must be on disk before
  // the engine is built on the folder, and the probe type and the template must be in place before
  // Engine::Boot loads that scene. The ASSERT leaves only this helper: the calling test goes on
  // after a failed boot.
  void Boot(std::vector<std::pair<std::string, std::string>> scenes = {{"L1", kLevel}, {"L2", kLevel}}) {
    assets.WriteScenes(scenes);
    t = std::make_unique<TestEngine>(assets.Path());
    t->Engine().types().AddComponent<ClosingProbe>();
    InstallTemplate(t->Engine());
    std::string error;
    ASSERT_TRUE(t->Engine().Boot(error)) << error;
    t->Step();
  }

  static UIModule& UI() { return *NaloTemplate::UI(); }
  // Looked up at each use instead of being kept, since every level scene brings its own
  // GameManager and a kept reference would not survive a change of scene.
  static GameManager& Manager() { return *GameManager::Instance(); }
  [[nodiscard]] std::string Scene() const { return t->World().activeScene().name(); }

  // Keeps only the progression events, in the order they were sent, so the tests can compare the
  // full list and notice a duplicate.
  [[nodiscard]] std::vector<std::string> Progressions() const {
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& e : capture.events()) {
      if (e.kind == engine::AnalyticsEvent::Kind::Progression) names.push_back(e.progression01);
    }
    return names;
  }

  [[nodiscard]] bool ConfettiPlaying() const {
    std::vector<engine::Transform*> all;
    t->World().FindAll(all, true);
    for (engine::Transform* tr : all) {
      const auto* confetti = tr->gameObject().GetComponent<ParticlesHolder>();
      if (confetti != nullptr && tr->gameObject().name() == "Celebration") return confetti->IsPlaying();
    }
    // Reported as a failure because the plain false would look like "no confetti", which is just
    // what a lost level expects.
    ADD_FAILURE() << "the template has no celebration particles";
    return false;
  }

  TemplateAssets assets;
  engine::AnalyticsCapture capture;
  // Declared last so that the engine is destroyed first, while the assets folder and the analytics
  // capture still exist.
  std::unique_ptr<TestEngine> t;
};

TEST_F(LevelFlow, TheFirstFrameShowsTheMainMenuAndTakesTheCallbacksOver) {
  Boot();
  EXPECT_EQ(Scene(), "L1");
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_TRUE(UI().IsVisible(UIElementType::MainMenu));
  EXPECT_FALSE(UI().IsVisible(UIElementType::TopCurrentLevelText));
  // The callbacks are empty until someone assigns them, so this checks that the flow has taken all
  // four by the first frame.
  EXPECT_TRUE(UI().StartLevelButtonClicked && UI().NextLevelButtonClicked && UI().SkipLevelButtonClicked &&
              UI().RestartLevelButtonClicked);
  EXPECT_EQ(UI().LevelCompleteMenuType(), UIModule::LevelCompleteMenu::ShowTextThenFadeOut);
  EXPECT_EQ(UI().DisplayedTotalCoins(), 0);
  EXPECT_FALSE(NaloTemplate::Audio()->ButtonClickSoundEnabled);
  EXPECT_FALSE(Manager().IsGamePlaying());
}

TEST_F(LevelFlow, TheStartButtonStartsTheFirstLevelAndItsOutcomeIsSentOnce) {
  Boot();
  bool started = false;
  std::vector<bool> outcomes;
  // Subscribed before the tap, because the start is raised while the button press is being
  // handled.
  Manager().GameStartedEvent.Add([&] { started = true; });
  Manager().GameOverEvent.Add([&](bool won) { outcomes.push_back(won); });
  t->TapButton("Start button");
  EXPECT_TRUE(Manager().IsGamePlaying());
  EXPECT_TRUE(started);
  EXPECT_EQ(UI().TopCurrentLevelLabel(), "LEVEL 1");
  EXPECT_FALSE(UI().IsVisible(UIElementType::MainMenu));
  EXPECT_TRUE(UI().IsVisible(UIElementType::TopCurrentLevelText));
  EXPECT_TRUE(UI().IsVisible(UIElementType::TotalCoinsText));

  // The first outcome ends the level, so the fail and the second completion are ignored: one event
  // and one progression entry remain. The argument is the delay before the end menu.
  Manager().CompleteLevel(2.f);
  Manager().FailLevel(0.f);
  Manager().CompleteLevel(0.f);
  EXPECT_EQ(Progressions(), (std::vector<std::string>{"LEVEL_1_STARTED", "LEVEL_1_COMPLETED"}));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  // The HUD goes at once; the completed menu comes two seconds later.
  EXPECT_FALSE(UI().IsVisible(UIElementType::TopCurrentLevelText));
  // Checks just before and just after the two seconds, at 1.9 and 2.1.
  t->StepSeconds(1.9);
  EXPECT_FALSE(UI().IsVisible(UIElementType::LevelCompletedMenu));
  t->StepSeconds(0.2);
  EXPECT_TRUE(UI().IsVisible(UIElementType::LevelCompletedMenu));
}

// Each outcome: its haptic after the start's, every subscriber told (a removed one not), the
// end menu, and the confetti only for a win.
TEST_F(LevelFlow, AnOutcomeReachesEverySubscriberWithItsHapticMenuAndConfetti) {
  for (const bool success : {true, false}) {
    SCOPED_TRACE(success ? "completed" : "failed");
    // The confetti fly through the main camera's overlay stack.
    const std::string level = R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})";
    t.reset();  // one engine at a time
    Boot({{"L1", level}, {"L2", level}});
    std::vector<std::string> calls;
    for (const char* who : {"first", "second", "removed"}) {
      // `who` is captured by value, since it changes with each turn of the loop, and `calls` by
      // reference, so all subscribers write into one list in the order they are called.
      const uint64_t started = Manager().GameStartedEvent.Add([&calls, who] { calls.push_back(std::string(who) + " started"); });
      const uint64_t over = Manager().GameOverEvent.Add(
          [&calls, who](bool won) { calls.push_back(std::string(who) + (won ? " won" : " lost")); });
      // Compared as a string_view because == on two char pointers would compare addresses, not
      // text.
      if (std::string_view(who) == "removed") {
        Manager().GameStartedEvent.Remove(started);
        Manager().GameOverEvent.Remove(over);
      }
    }
    auto ads = std::make_shared<testing_support::RecordingAdsNetwork>();
    // The recorder goes in after Boot, so requests made by the first scene are not in its lists.
    NaloTemplate::Ads()->SetNetwork(ads);
    // Drops whatever was felt before, leaving the start's Selection and the outcome's haptic to
    // compare.
    engine::Haptics::ClearHistory();
    Manager().StartLevel();
    if (success) {
      Manager().CompleteLevel(0);
    } else {
      Manager().FailLevel(0);
    }
    const char* outcome = success ? " won" : " lost";
    // Subscribers are called in the order they were added, and the full list also proves that the
    // removed one heard neither event.
    EXPECT_EQ(calls, (std::vector<std::string>{"first started", "second started", std::string("first") + outcome,
                                               std::string("second") + outcome}));
    std::vector<engine::HapticType> felt;
    for (const engine::HapticRecord& r : engine::Haptics::History()) felt.push_back(r.type);
    EXPECT_EQ(felt, (std::vector<engine::HapticType>{engine::HapticType::Selection, success ? engine::HapticType::Success
                                                                                            : engine::HapticType::Failure}));
    t->Step();
    EXPECT_TRUE(UI().IsVisible(success ? UIElementType::LevelCompletedMenu : UIElementType::LevelFailedMenu));
    EXPECT_EQ(ConfettiPlaying(), success);
    EXPECT_EQ(ads->interstitials, std::vector<std::string>{success ? "level_completed" : "level_failed"});
  }
}

TEST_F(LevelFlow, EveryLevelSceneAsksForTheBannerAtTheTop) {
  Boot();
  // The opening scene has loaded by now, so the restart below, which loads L1 again, accounts for
  // the single banner in the list.
  auto ads = std::make_shared<testing_support::RecordingAdsNetwork>();
  NaloTemplate::Ads()->SetNetwork(ads);
  ASSERT_TRUE(UI().RestartLevelButtonClicked());
  t->StepSeconds(1.0);
  EXPECT_EQ(Scene(), "L1");
  // The entry is false for a banner at the top.
  EXPECT_EQ(ads->banners, std::vector<bool>{false});
}

TEST_F(LevelFlow, AFailedLevelShowsTheFailedMenuAndAFinishedBroadcastEndsTheLevel) {
  Boot();
  Manager().StartLevel();
  // The level ends through the broadcast alone, as a trigger volume would end it, without a call
  // to FailLevel; the manager answers with the same menu and analytics.
  NaloBehaviour::TriggerLevelFinished(false);
  t->Step();
  EXPECT_FALSE(Manager().IsGamePlaying());
  EXPECT_TRUE(UI().IsVisible(UIElementType::LevelFailedMenu));
  EXPECT_EQ(Progressions(), (std::vector<std::string>{"LEVEL_1_STARTED", "LEVEL_1_FAILED"}));
}

TEST_F(LevelFlow, TheNextLevelCountsOnWhileARestartKeepsTheOrdinal) {
  Boot();
  Manager().StartLevel();
  // A delay of 0 shows the completed menu without waiting.
  Manager().CompleteLevel(0);
  // The completed menu moves on by itself one second after it shows; the fade takes 0.27 s.
  t->StepSeconds(1.5);
  EXPECT_EQ(Scene(), "L2");
  // The level was closed while its own scene was still showing, behind the overlay.
  EXPECT_TRUE(UI().IsVisible(UIElementType::MainMenu));
  Manager().StartLevel();
  EXPECT_EQ(UI().TopCurrentLevelLabel(), "LEVEL 2");
  Manager().FailLevel(0);
  // The button's callback is called directly, which is what a press on the failed menu would lead
  // to.
  ASSERT_TRUE(UI().RestartLevelButtonClicked());
  t->StepSeconds(1.0);
  EXPECT_EQ(Scene(), "L2");
  Manager().StartLevel();
  EXPECT_EQ(UI().TopCurrentLevelLabel(), "LEVEL 2");
  // The restarted level reports the same number again, so the ordinal moves only when a level is
  // completed and left, not with each start.
  EXPECT_EQ(Progressions().back(), "LEVEL_2_STARTED");
}

TEST_F(LevelFlow, SkippingSendsTheCatalogueIndexAndWaitsForTheAdThatNeverComes) {
  Boot();
  Manager().StartLevel();
  ASSERT_TRUE(UI().SkipLevelButtonClicked());
  t->Step(30);
  // The two entries are about the same level: the start uses the ordinal, which counts from 1, and
  // the skip uses the catalogue index, which counts from 0.
  EXPECT_EQ(Progressions(), (std::vector<std::string>{"LEVEL_1_STARTED", "LEVEL_0_SKIPPED"}));
  // Skipping moves on only after the ad, so with no ad finishing the level keeps running.
  EXPECT_TRUE(Manager().IsGamePlaying());
}

TEST_F(LevelFlow, APickedUpCoinFliesTenIconsAndStoresItsGainAtOnce) {
  Boot();
  Manager().IncrementCoin({300.f, 500.f, 0.f});
  // The shop holds the gain as soon as the call returns, while the display waits for the icons.
  // The amount is random, from 50 up to but not including 150.
  const int64_t gained = NaloTemplate::Shop()->Coins();
  EXPECT_GE(gained, 50);
  EXPECT_LT(gained, 150);
  EXPECT_EQ(UI().ActiveSpawnedCoinCount(), 10);
  EXPECT_EQ(UI().DisplayedTotalCoins(), 0);
  // Long enough for all ten icons to arrive, after which the displayed total has caught up with
  // the shop.
  t->StepSeconds(1.5);
  EXPECT_EQ(UI().DisplayedTotalCoins(), gained);
  EXPECT_TRUE(std::filesystem::exists(t->DataFolder() / "configuration.dat"));
}

TEST_F(LevelFlow, AForeignFirstSceneFadesStraightToTheActiveLevel) {
  // Lobby is first in the list but not in the catalogue, so the flow has to leave it for L1
  // without stopping at the menu.
  Boot({{"Lobby", R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},
                                  {"name": "Probe", "components": [{"type": "ClosingProbe"}]}]})"},
        {"L1", kLevel},
        {"L2", kLevel}});
  EXPECT_FALSE(UI().IsVisible(UIElementType::MainMenu));
  // The fade takes 0.27 s, so at 0.2 s the old scene is still active; at 0.7 s the new one has
  // replaced it.
  t->StepSeconds(0.2);
  EXPECT_EQ(Scene(), "Lobby");
  t->StepSeconds(0.5);
  EXPECT_EQ(Scene(), "L1");
  // One entry, so the scene was closed once, and while Lobby was still the active scene.
  EXPECT_EQ(ClosingProbe::closedIn, std::vector<std::string>{"Lobby"});
  EXPECT_TRUE(UI().IsVisible(UIElementType::MainMenu));
}

TEST_F(LevelFlow, AnEmptyCatalogueLeavesTheFlowInTheMenu) {
  // Replaces the catalogue from SetUp before Boot builds the engine that reads it.
  const std::string empty = R"({"type": "GalleryConfiguration", "fields": {"m_levels": []}})";
  assets.Write("resources/Default Gallery Config.asset.json", empty);
  assets.Write("resources/GalleryConfiguration.asset.json", empty);
  Boot({{"Lobby", kLevel}});
  t->StepSeconds(1.0);
  EXPECT_EQ(Scene(), "Lobby");
  EXPECT_TRUE(UI().IsVisible(UIElementType::MainMenu));
  EXPECT_GT(t->Log().Count(engine::LogLevel::Error), 0);
  // The button is still handled with no level to go to; it must leave the scene as it is instead
  // of loading something out of range.
  ASSERT_TRUE(UI().NextLevelButtonClicked());
  t->StepSeconds(1.0);
  EXPECT_EQ(Scene(), "Lobby");
}

}  // namespace
}  // namespace nalo
