// The first cannon level's one-time "hold and drag" hint (the template's tutorial overlay): it
// shows when the level starts on a fresh data folder, is remembered as seen at once, goes at the
// bot's first press after its first second (the bot holds from the start and takes hold again
// on a long swerve) without keeping the bot from winning, and stays away when the level is
// played again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly/TemplateRoot.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "game/bot/AutoplayBot.h"
#include "input/Tutorial.h"
#include "lifecycle/GameManager.h"
#include "progression/GalleryModule.h"
#include "support/TestEngine.h"

namespace nalo {
namespace {

constexpr int kLevelFrames = 60 * 90;  // far more than the first level takes

struct HintSeen {
  bool shownAtStart = false;
  bool storedAtStart = false;
  double shownSeconds = 0;  // game seconds the overlay was up after the start
  bool shownAtOutcome = false;
  std::vector<bot::BotEvent> outcomes;
};

class FirstLevelHint : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(17);
    engine::Screen::SetSize(720, 1280);
    InstallTemplate(t.Engine());
    std::string error;
    ASSERT_TRUE(t.Engine().Boot(error)) << error;
  }

  [[nodiscard]] static const Tutorial* Hint() {
    std::vector<Tutorial*> tutorials;
    engine::World::Current().FindAll(tutorials, true);
    return tutorials.empty() ? nullptr : tutorials.front();
  }
  [[nodiscard]] static bool Showing() {
    const Tutorial* hint = Hint();
    return hint != nullptr && hint->UI && hint->UI->activeInHierarchy();
  }

  // The bot plays the active level to its outcome, from its main menu on.
  HintSeen Play() {
    HintSeen seen;
    bot::AutoplayBot bot(t.Input(), {.levels = 1});
    bool started = false;
    bot.onEvent = [&](const bot::BotEvent& e) {
      if (e.kind == bot::BotEvent::Kind::LevelStarted) {
        started = true;
        seen.shownAtStart = Showing();
        seen.storedAtStart = engine::Prefs::GetInt("TUTORIAL_GAMEPLAY") == 1;
      }
      if (e.kind == bot::BotEvent::Kind::Outcome) {
        seen.outcomes.push_back(e);
        seen.shownAtOutcome = Showing();
      }
    };
    for (int frame = 0; frame < kLevelFrames && seen.outcomes.empty(); ++frame) {
      bot.BeforeFrame();
      t.Step();
      bot.AfterFrame();
      if (started && seen.outcomes.empty() && Showing()) seen.shownSeconds += testing_support::TestEngine::kFrameSeconds;
    }
    return seen;
  }

  testing_support::TestEngine t;
};

TEST_F(FirstLevelHint, ShowsOnceOnAFreshDataFolderGoesAtTheFirstPressAndLeavesTheBotToWin) {
  ASSERT_EQ(NaloTemplate::Gallery()->ActiveLevel()->ID, "level_01");
  ASSERT_NE(Hint(), nullptr) << "level_01 carries the tutorial";
  EXPECT_FALSE(Showing()) << "not over the main menu";

  const HintSeen first = Play();
  EXPECT_TRUE(first.shownAtStart);
  EXPECT_TRUE(first.storedAtStart) << "remembered as seen the moment it shows";
  EXPECT_GE(first.shownSeconds, 1.0) << "presses in its first second are ignored";
  EXPECT_FALSE(first.shownAtOutcome) << "the bot's first press after that takes it away";
  ASSERT_EQ(first.outcomes.size(), 1u);
  EXPECT_TRUE(first.outcomes[0].won) << "the hint does not keep the bot from winning the first level";

  // The same level again, as after a restart: the hint stays away.
  NaloTemplate::Gallery()->SetActiveLevel("level_01");
  std::string error;
  ASSERT_TRUE(t.Engine().scenes().LoadSceneNow("level_01", error)) << error;
  const HintSeen second = Play();
  EXPECT_FALSE(second.shownAtStart);
  EXPECT_EQ(second.shownSeconds, 0.0);
}

TEST_F(FirstLevelHint, GoesWhenTheLevelEndsBeforeAnyPress) {
  t.Step();
  t.TapButton("Start button");
  ASSERT_TRUE(Showing());
  GameManager::Instance()->FailLevel(0);
  EXPECT_FALSE(Showing()) << "nothing of it under the level-failed menu";
}

}  // namespace
}  // namespace nalo
