// The runner levels against the autoplay bot: with its runner strategy it wins all five in a
// row from a fresh data folder, through the real start and next-level flow, only by swipes and
// taps; a bot that never swipes loses at least half of them.

#include "assembly/TemplateRoot.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "game/bot/AutoplayBot.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "runner/RunnerStrategy.h"
#include "shop/ShopModule.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nalo::bot::AutoplayBot;
using nalo::bot::BotEvent;

constexpr int kFramesPerLevel = 60 * 40;  // each runner level takes under 15 seconds

struct Played {
  std::vector<BotEvent> outcomes;
  bool done = false;
};

// The game on the build's assets from a fresh data folder, with `level` made the active one.
Played PlayFrom(const std::string& level, int levels, bool steer, int64_t* coinsAfter = nullptr) {
  testing_support::TestEngine t;
  engine::Random::Seed(17);
  engine::Screen::SetSize(720, 1280);
  nalo::InstallTemplate(t.Engine());
  std::string error;
  Played run;
  if (!t.Engine().Boot(error)) {
    ADD_FAILURE() << error;
    return run;
  }
  nalo::NaloTemplate::Gallery()->SetActiveLevel(level);
  AutoplayBot bot(t.Input(), {.steer = steer, .levels = levels});
  bot.AddStrategy(std::make_unique<nalo::bot::RunnerStrategy>());
  bot.onEvent = [&run](const BotEvent& e) {
    if (e.kind == BotEvent::Kind::Outcome) run.outcomes.push_back(e);
  };
  for (int frame = 0; frame < kFramesPerLevel * levels && !bot.Done(); ++frame) {
    bot.BeforeFrame();
    t.Step();
    bot.AfterFrame();
  }
  run.done = bot.Done();
  if (coinsAfter != nullptr) *coinsAfter = nalo::NaloTemplate::Shop()->Coins();
  return run;
}

std::vector<std::string> RunnerLevels() {
  testing_support::TestEngine t;
  nalo::InstallTemplate(t.Engine());
  std::string error;
  std::vector<std::string> ids;
  if (!t.Engine().Boot(error)) return ids;
  const nalo::GalleryModule& gallery = *nalo::NaloTemplate::Gallery();
  for (int i = 0; i < gallery.NumberOfLevels(); ++i) {
    if (gallery[i]->ID.rfind("runner_", 0) == 0) ids.push_back(gallery[i]->ID);
  }
  return ids;
}

TEST(RunnerBot, WinsEveryRunnerLevelInARowAndBanksTheGoldItPicksUp) {
  const std::vector<std::string> levels = RunnerLevels();
  ASSERT_GE(levels.size(), 5u);
  int64_t coins = 0;
  const Played run = PlayFrom(levels.front(), static_cast<int>(levels.size()), true, &coins);
  ASSERT_TRUE(run.done) << "the bot did not reach the last outcome in time";
  ASSERT_EQ(run.outcomes.size(), levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(run.outcomes[i].level, levels[i]);
    EXPECT_TRUE(run.outcomes[i].won) << levels[i] << " was lost";
  }
  EXPECT_GT(coins, 0) << "the gold pick-ups added stored coins";
  EXPECT_EQ(run.outcomes.back().coinsShown, coins);
}

TEST(RunnerBot, ABotThatNeverSwipesLosesAtLeastHalfTheRunnerLevels) {
  const std::vector<std::string> levels = RunnerLevels();
  ASSERT_GE(levels.size(), 5u);
  int lost = 0;
  for (const std::string& level : levels) {
    const Played run = PlayFrom(level, 1, false);
    ASSERT_EQ(run.outcomes.size(), 1u) << level << " was not decided";
    if (!run.outcomes[0].won) ++lost;
  }
  EXPECT_GE(lost * 2, static_cast<int>(levels.size()));
}

}  // namespace
