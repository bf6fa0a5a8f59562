/*
 * Drives GalleryModule through runs of play on small made-up catalogues and checks its position,
 * stage and checkpoint counts, random and bonus draws, best scores and progress file. A test adds
 * a module to the engine's world, hands it a catalogue, steps it on or submits scores, then reads
 * the module or the file. A module loads the file when it is created, so a prepared record has to
 * be saved before NewModule, and a second module in the same test starts from what the first one
 * wrote.
 */
#include "progression/GalleryModule.h"

#include "engine/data/Resources.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "support/TemplateAssets.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using nalo::GalleryConfiguration;
using nalo::GalleryModule;
using testing_support::TestEngine;

// The IDs are L0, L1 and so on, so the number in an ID is also its position, which lets the tests
// compare either one. With levels 0 the loop adds nothing and the catalogue is empty.
std::shared_ptr<GalleryConfiguration> Catalogue(int levels, int checkpointsPerLevel = 5, bool bonus = false) {
  std::vector<std::string> ids;
  for (int i = 0; i < levels; ++i) ids.push_back("L" + std::to_string(i));
  auto configuration = GalleryConfiguration::CreateFrom(ids);
  configuration->CheckpointsPerLevel = checkpointsPerLevel;
  configuration->HasBonusLevels = bonus;
  return configuration;
}

class GalleryModuleTest : public ::testing::Test {
 protected:
  // A module as at start-up: created, so it loads the progress file.
  GalleryModule& NewModule() { return *t.World().CreateObject("Gallery").AddComponent<GalleryModule>(); }

  // A module whose every catalogue level is passed: next levels are drawn at random.
  GalleryModule& RandomModule(const std::shared_ptr<GalleryConfiguration>& configuration) {
    GalleryModule& g = NewModule();
    g.SetConfiguration(configuration);
    // A score of 1 is enough to pass a level, since one without a score stands at -1. Once each
    // level has a score the module draws at random. That check is an EXPECT because a googletest
    // ASSERT cannot be used in a function that returns a value.
    for (const auto& level : configuration->Levels()) g.SubmitScore(level.ID, 1);
    EXPECT_TRUE(g.PlayingRandomLevels());
    return g;
  }

  [[nodiscard]] bool SaveFileExists() const { return std::filesystem::exists(GalleryModule::SavePath()); }

  TestEngine t;
};

TEST_F(GalleryModuleTest, TheFirstRunStartsAtTheFirstLevelAndWritesTheFile) {
  GalleryModule& g = NewModule();
  EXPECT_EQ(g.ActiveLevel(), nullptr);
  EXPECT_EQ(g.ActiveLevelIndex(), 0);
  g.SetConfiguration(Catalogue(5));
  ASSERT_NE(g.ActiveLevel(), nullptr);
  EXPECT_EQ(g.ActiveLevel()->ID, "L0");
  int stage = -1, checkpoint = -1;
  g.GetCurrentProgress(stage, checkpoint);
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(checkpoint, 0);
  EXPECT_TRUE(SaveFileExists());
  EXPECT_EQ(GalleryModule::LoadSettingsInternal().activeLevelID, "L0");
}

TEST_F(GalleryModuleTest, InOrderTheCatalogueWrapsAndTheStageCountsTheWraps) {
  GalleryModule& g = NewModule();
  g.SetConfiguration(Catalogue(5, 5));
  std::vector<std::string> played;
  // Five steps on five levels with five checkpoints: the first four reach checkpoints 1 to 4, and
  // the fifth brings the position back to L0 and the checkpoint to 0 while the stage becomes 1.
  for (int i = 0; i < 5; ++i) {
    g.IncrementActiveLevel();
    played.push_back(g.ActiveLevel()->ID);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"L1", "L2", "L3", "L4", "L0"}));
  int stage = -1, checkpoint = -1;
  g.GetCurrentProgress(stage, checkpoint);
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(checkpoint, 0);
  EXPECT_EQ(g.TotalPlayedLevelCount(), 5);
  EXPECT_EQ(GalleryModule::LoadSettingsInternal(), g.Progress());
}

TEST_F(GalleryModuleTest, ZeroCheckpointsPerLevelWrapsLikeOne) {
  GalleryModule& g = NewModule();
  g.SetConfiguration(Catalogue(3, 0));
  // Each step ends a stage, as with one checkpoint per stage, so the stage equals the step count.
  // The third step also wraps the three levels, which must not disturb the count.
  for (int i = 1; i <= 4; ++i) {
    g.IncrementActiveLevel();
    EXPECT_EQ(g.Progress().checkpoint, 0);
    EXPECT_EQ(g.Progress().stage, i);
  }
}

TEST_F(GalleryModuleTest, ProgressNumbersFollowTheStageAndCheckpoint) {
  GalleryModule& g = NewModule();
  g.SetConfiguration(Catalogue(10, 3));
  for (int i = 0; i < 5; ++i) g.IncrementActiveLevel();  // stage 1, checkpoint 2: the stage's last
  int stage = -1, checkpoint = -1, level = -1;
  // The one-argument form gives a running number: stage 1 times 3 checkpoints plus checkpoint 2 is
  // 5. The next one is stage 2, checkpoint 0, so 2 * 3 + 0 gives 6.
  g.GetCurrentProgress(level);
  EXPECT_EQ(level, 5);
  g.GetNextProgress(stage, checkpoint);
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(checkpoint, 0);
  g.GetNextProgress(level);
  EXPECT_EQ(level, 6);
  EXPECT_FALSE(g.PlayingBonusLevel());
}

TEST_F(GalleryModuleTest, ANewRunFindsTheActiveLevelByItsIdAfterTheCatalogueWasReordered) {
  GalleryModule& first = NewModule();
  first.SetConfiguration(Catalogue(3));
  first.SetActiveLevel("L2");

  // L2 moves from position 2 to position 0. Going by the stored position would pick L1 here, so
  // only a lookup by ID gives the expected level.
  auto reordered = GalleryConfiguration::CreateFrom(std::vector<std::string>{"L2", "L0", "L1"});
  GalleryModule& next = NewModule();
  next.SetConfiguration(reordered);
  EXPECT_EQ(next.ActiveLevel()->ID, "L2");
  EXPECT_EQ(next.ActiveLevelIndex(), 0);
}

TEST_F(GalleryModuleTest, AStoredIdMissingFromTheCatalogueFallsBackToTheStoredPositionClamped) {
  nalo::GallerySaveData record;
  record.activeLevelID = "gone";
  record.activeLevelIndex = 9;
  GalleryModule::SaveSettingsInternal(record);
  GalleryModule& g = NewModule();
  g.SetConfiguration(Catalogue(4));
  EXPECT_EQ(g.ActiveLevel()->ID, "L3");
}

TEST_F(GalleryModuleTest, ALowerScoreChangesAndWritesNothingAndAHigherOneReplacesTheBest) {
  GalleryModule& g = NewModule();
  g.SetConfiguration(Catalogue(3));
  EXPECT_EQ(g.GetHighscore("L1"), -1);
  g.SubmitScore("L1", 50);
  EXPECT_EQ(g.GetHighscore("L1"), 50);
  EXPECT_EQ(g.CompletedLevelCount(), 1);

  // With the file gone, a write of any kind would bring it back, so its absence shows that neither
  // the equal score 50 nor the lower 10 was saved.
  std::filesystem::remove(GalleryModule::SavePath());
  g.SubmitScore("L1", 50);
  g.SubmitScore("L1", 10);
  EXPECT_FALSE(SaveFileExists());
  EXPECT_EQ(g.GetHighscore("L1"), 50);

  g.SubmitScore("L1", 70);
  EXPECT_EQ(g.GetHighscore("L1"), 70);
  EXPECT_TRUE(SaveFileExists());
  EXPECT_EQ(g.CompletedLevelCount(), 1);
}

TEST_F(GalleryModuleTest, PassingTheLastLevelSwitchesToRandomLevelsWhichNeverRepeatTheLevelJustPlayed) {
  engine::Random::Seed(11);
  GalleryModule& g = RandomModule(Catalogue(4, 2));
  int previous = g.ActiveLevelIndex();
  for (int i = 0; i < 200; ++i) {
    g.IncrementActiveLevel();
    ASSERT_NE(g.ActiveLevelIndex(), previous) << "step " << i;
    previous = g.ActiveLevelIndex();
  }
}

TEST_F(GalleryModuleTest, WithBonusLevelsTheBonusPositionsAreDrawnExactlyAtTheLastCheckpoint) {
  engine::Random::Seed(5);
  GalleryModule& g = RandomModule(Catalogue(9, 3, true));
  for (int i = 0; i < 300; ++i) {
    const int previous = g.ActiveLevelIndex();
    g.IncrementActiveLevel();
    const int p = g.ActiveLevelIndex();
    // Nine levels at three per stage put the bonus levels at positions 2, 5 and 8. Comparing the
    // two conditions for equality checks both ways: a bonus at the last checkpoint, and no bonus
    // at the other two.
    const bool bonusPosition = p % 3 == 2;
    ASSERT_EQ(bonusPosition, g.Progress().checkpoint == 2) << "step " << i << " drew " << p;
    ASSERT_EQ(g.PlayingBonusLevel(), bonusPosition);
    ASSERT_NE(p, previous);
  }
}

// Catalogues where the rules leave nothing but the current level: the draw takes it again.
TEST_F(GalleryModuleTest, ARandomDrawThatCanOnlyRepeatTheCurrentLevelTakesIt) {
  struct Case {
    const char* name;
    int levels;
    int checkpoints;
    bool bonus;
  };
  // With one checkpoint per stage, position 0 is at once the first and the last of its stage, so
  // in the second case the sole level is also the bonus.
  for (const Case& c : {Case{"one level", 1, 5, false}, Case{"one bonus stage of one", 1, 1, true}}) {
    SCOPED_TRACE(c.name);
    GalleryModule& g = RandomModule(Catalogue(c.levels, c.checkpoints, c.bonus));
    // The second case starts from the file the first one left behind, so the count is read here
    // and only its growth is checked.
    const int played = g.TotalPlayedLevelCount();
    g.IncrementActiveLevel();
    EXPECT_EQ(g.ActiveLevelIndex(), 0);
    EXPECT_EQ(g.TotalPlayedLevelCount(), played + 1);
  }

  // One bonus stage of two. Made active by hand in random mode, L0 keeps the bonus level's
  // checkpoint, so the next checkpoint asks for a level of the stage other than its bonus: L0.
  GalleryModule& g = RandomModule(Catalogue(2, 2, true));
  g.SetActiveLevel("L1");
  g.SetActiveLevel("L0");
  ASSERT_EQ(g.Progress().checkpoint, 1);
  g.IncrementActiveLevel();
  EXPECT_EQ(g.ActiveLevel()->ID, "L0");
  EXPECT_EQ(g.Progress().checkpoint, 0);
}

TEST_F(GalleryModuleTest, AnEmptyCatalogueHasNoActiveLevelAndLogsAnError) {
  GalleryModule& g = NewModule();
  g.SetConfiguration(Catalogue(0));
  EXPECT_EQ(g.ActiveLevel(), nullptr);
  EXPECT_EQ(g.ActiveLevelIndex(), 0);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "is empty: no level is active"));
  g.IncrementActiveLevel();
  EXPECT_EQ(g.ActiveLevel(), nullptr);
  EXPECT_EQ(g.TotalPlayedLevelCount(), 0);
}

TEST(GalleryScenes, SettingTheCatalogueNamesEachLevelWhoseSceneCannotLoad) {
  testing_support::TemplateAssets assets;
  assets.WriteScenes({{"L0", R"({"objects": []})"}, {"L2", R"({"objects": []})"}});
  // The file goes after the list was written, which leaves three states: L0 listed with a file, L2
  // listed without one, and L1 not listed. Hence two errors.
  std::filesystem::remove(assets.Path() / "scenes" / "L2.scene.json");
  TestEngine t(assets.Path());
  std::string error;
  ASSERT_TRUE(t.Engine().scenes().ReadSceneList(assets.Path() / "scenes" / "scenes.json", error)) << error;
  auto& g = *t.World().CreateObject("Gallery").AddComponent<GalleryModule>();
  g.SetConfiguration(Catalogue(3));
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 2);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "Level 'L1' of the catalogue has no scene in the scene list."));
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "Level 'L2' of the catalogue has no scene file."));
}

TEST_F(GalleryModuleTest, UnlockingAllLevelsRecordsThemWithAHundredAndCountsAtTheNextStart) {
  GalleryModule& g = NewModule();
  g.SetConfiguration(Catalogue(3));
  g.UnlockAllLevels();
  EXPECT_EQ(g.Progress().passedLevels, (std::vector<std::string>{"L0", "L1", "L2"}));
  EXPECT_EQ(g.Progress().highscores, (std::vector<int32_t>{100, 100, 100}));
  // Unlocking fills the record but not the running module's count of completed levels, so the mode
  // does not change until a new module loads the record.
  EXPECT_EQ(g.CompletedLevelCount(), 0);
  EXPECT_FALSE(g.PlayingRandomLevels());

  GalleryModule& next = NewModule();
  next.SetConfiguration(Catalogue(3));
  EXPECT_EQ(next.CompletedLevelCount(), 3);
  EXPECT_TRUE(next.PlayingRandomLevels());
}

TEST_F(GalleryModuleTest, ResettingDeletesTheFileAndStartsFresh) {
  GalleryModule& g = NewModule();
  g.SetConfiguration(Catalogue(3));
  g.IncrementActiveLevel();
  g.ResetSettings();
  EXPECT_FALSE(SaveFileExists());
  EXPECT_EQ(g.Progress(), nalo::GallerySaveData{});
}

TEST_F(GalleryModuleTest, ARecordWhoseListsDisagreeIsEvenedOutAtLoad) {
  nalo::GallerySaveData record;
  record.passedLevels = {"L0", "L1"};
  record.highscores = {30};
  GalleryModule::SaveSettingsInternal(record);
  GalleryModule& g = NewModule();
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "2 passed levels but 1 highscores"));
  EXPECT_EQ(g.GetHighscore("L0"), 30);
  // The missing score is filled with 0, not the -1 of a level without an entry: L1 still counts as
  // passed, and 5 then beats 0.
  EXPECT_EQ(g.GetHighscore("L1"), 0);
  g.SubmitScore("L1", 5);
  EXPECT_EQ(g.GetHighscore("L1"), 5);
}

TEST_F(GalleryModuleTest, LevelsAreFoundByPositionAndById) {
  GalleryModule& g = NewModule();
  EXPECT_EQ(g["L0"], nullptr);  // no catalogue yet
  g.SetConfiguration(Catalogue(3));
  EXPECT_EQ(g.NumberOfLevels(), 3);
  ASSERT_NE(g[2], nullptr);
  EXPECT_EQ(g[2]->ID, "L2");
  // Positions outside 0 to 2 give null on either side, and an ID has to match in case.
  EXPECT_EQ(g[3], nullptr);
  EXPECT_EQ(g[-1], nullptr);
  ASSERT_NE(g["L1"], nullptr);
  EXPECT_EQ(g["L1"]->Index, 1);
  EXPECT_EQ(g["l1"], nullptr);
}

TEST(GalleryResources, TheBuiltInCataloguesLoadAsGalleryConfigurations) {
  testing_support::TestEngine t;
  for (const char* name : {"Default Gallery Config", "GalleryConfiguration"}) {
    auto configuration = engine::Resources::Load<nalo::GalleryConfiguration>(name);
    ASSERT_NE(configuration, nullptr) << name;
    EXPECT_FALSE(configuration->Levels().empty()) << name;
    EXPECT_GE(configuration->CheckpointsPerLevel, 1) << name;
  }
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
