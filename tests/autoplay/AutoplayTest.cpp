// The shipped levels against the autoplay bot: a bot that reads the track wins every one of
// them in a row, through the real start, next-level and restart flow, from a fresh data folder;
// a bot that never steers loses most of them, so the levels ask for play; the average-person
// bot plays the same run again from the same seed.

#include "assembly/TemplateRoot.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "game/bot/AutoplayBot.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "shop/ShopModule.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using nalo::bot::AutoplayBot;
using nalo::bot::AutoplaySettings;
using nalo::bot::BotEvent;
using nalo::bot::PlayerLimits;

// Far more game time than any level takes (the longest takes about 45 seconds).
constexpr int kFramesPerLevel = 60 * 90;

struct Played {
  std::vector<BotEvent> outcomes;
  std::vector<std::string> levelsLoaded;
  bool done = false;
};

// Boots the game on the build's assets with the template, optionally makes `level` the active
// one (as a player's stored progress would), and lets the bot play `levels` outcomes.
class BotRun {
 public:
  explicit BotRun(const std::string& level = "") {
    // A fixed seed, so that a run repeats exactly.
    engine::Random::Seed(17);
    engine::Screen::SetSize(720, 1280);
    nalo::InstallTemplate(t_.Engine());
    std::string error;
    booted_ = t_.Engine().Boot(error);
    EXPECT_TRUE(booted_) << error;
    if (!level.empty() && nalo::NaloTemplate::Gallery() != nullptr) nalo::NaloTemplate::Gallery()->SetActiveLevel(level);
  }

  Played Play(AutoplaySettings settings) {
    Played run;
    if (!booted_) return run;
    AutoplayBot bot(t_.Input(), settings);
    bot.onEvent = [&run](const BotEvent& e) {
      if (e.kind == BotEvent::Kind::Outcome) run.outcomes.push_back(e);
      if (e.kind == BotEvent::Kind::LevelLoaded) run.levelsLoaded.push_back(e.level);
    };
    for (int frame = 0; frame < kFramesPerLevel * settings.levels && !bot.Done(); ++frame) {
      bot.BeforeFrame();
      t_.Step();
      bot.AfterFrame();
    }
    run.done = bot.Done();
    return run;
  }

  testing_support::TestEngine& Engine() { return t_; }

 private:
  testing_support::TestEngine t_;
  bool booted_ = false;
};

// The cannon levels of the catalogue, which come first; the runner levels after them have a
// bot strategy and tests of their own (tests/runner).
std::vector<std::string> CatalogueLevels() {
  BotRun probe;
  std::vector<std::string> ids;
  const nalo::GalleryModule* gallery = nalo::NaloTemplate::Gallery();
  if (gallery == nullptr) return ids;
  for (int i = 0; i < gallery->NumberOfLevels(); ++i) {
    if ((*gallery)[i]->ID.rfind("level_", 0) == 0) ids.push_back((*gallery)[i]->ID);
  }
  return ids;
}

TEST(Autoplay, TheBotWinsEveryShippedLevelInARowFromAFreshDataFolder) {
  const std::vector<std::string> levels = CatalogueLevels();
  ASSERT_GE(levels.size(), 10u);

  BotRun game;
  const Played run = game.Play({.levels = static_cast<int>(levels.size())});

  ASSERT_TRUE(run.done) << "the bot did not reach the last outcome in time";
  ASSERT_EQ(run.outcomes.size(), levels.size());
  int64_t stored = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const BotEvent& outcome = run.outcomes[i];
    EXPECT_EQ(outcome.level, levels[i]) << "levels are played in catalogue order, each once";
    EXPECT_TRUE(outcome.won) << outcome.level << " was lost";
    EXPECT_GT(outcome.ballsCaught, 0) << outcome.level << ": the score blocks caught no ball";
    // Each level's HUD starts from the stored coins, the blocks add 20 a ball, and the won
    // level banks what it showed.
    EXPECT_EQ(outcome.coinsShown, stored + 20 * outcome.ballsCaught) << outcome.level;
    stored = outcome.coinsShown;
  }
  EXPECT_EQ(nalo::ShopModule::LoadSettingsInternal().coins, stored) << "the banked coins are kept for the next run";
  // The progress was kept: every next-level step is in the stored record.
  const nalo::GalleryModule* gallery = nalo::NaloTemplate::Gallery();
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(gallery->TotalPlayedLevelCount(), static_cast<int>(levels.size()));
  EXPECT_TRUE(std::filesystem::exists(game.Engine().DataFolder() / "levels.dat"));
}

TEST(Autoplay, ABotThatNeverSteersLosesAtLeastHalfTheLevels) {
  const std::vector<std::string> levels = CatalogueLevels();
  ASSERT_GE(levels.size(), 10u);

  int lost = 0;
  std::string record;
  for (const std::string& level : levels) {
    BotRun game(level);
    const Played run = game.Play({.steer = false, .levels = 1});
    ASSERT_EQ(run.outcomes.size(), 1u) << level << " was not decided";
    EXPECT_EQ(run.outcomes[0].level, level);
    if (!run.outcomes[0].won) ++lost;
    record += level + (run.outcomes[0].won ? ": win\n" : ": lose\n");
  }
  EXPECT_GE(lost * 2, static_cast<int>(levels.size())) << record;
}

TEST(Autoplay, TheAveragePlayerRepeatsItsRunFromTheSameSeed) {
  const auto play = [](uint64_t seed) {
    BotRun game("level_01");
    return game.Play({.levels = 1, .player = PlayerLimits::Average(), .seed = seed});
  };
  const Played first = play(5);
  const Played again = play(5);
  ASSERT_EQ(first.outcomes.size(), 1u);
  ASSERT_EQ(again.outcomes.size(), 1u);
  EXPECT_EQ(first.outcomes[0].won, again.outcomes[0].won);
  EXPECT_EQ(first.outcomes[0].levelSeconds, again.outcomes[0].levelSeconds);
  EXPECT_EQ(first.outcomes[0].ballsCaught, again.outcomes[0].ballsCaught);
}

}  // namespace
