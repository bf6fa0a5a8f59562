#include "progression/GalleryModule.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/runtime/SceneManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace nalo {
namespace {

// The record's numbers come from a file and may be anything: sums wrap around as 32-bit
// integers do in the format's home language, instead of overflowing (undefined here).
int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

int32_t Plus(int32_t a, int64_t b) { return Wrapped(static_cast<int64_t>(a) + b); }

int32_t CheckpointTimesStage(int32_t checkpoint, int32_t checkpointsPerLevel, int32_t stage) {
  const uint32_t product = static_cast<uint32_t>(checkpointsPerLevel) * static_cast<uint32_t>(stage);
  return static_cast<int32_t>(static_cast<uint32_t>(checkpoint) + product);
}

// One error line per level whose scene cannot load, so that a designer hears of it when the
// catalogue is set, not when a player reaches the level and the game stalls.
void ReportLevelsWithoutScene(const std::vector<GalleryModule::LevelHolder>& levels) {
  const engine::SceneManager* scenes = engine::SceneManager::TryCurrent();
  const engine::AssetDatabase* assets = engine::AssetDatabase::TryCurrent();
  // Without a scene list (a tool, an engine not booted) there is nothing to check against;
  // a game without one is told so at boot.
  if (scenes == nullptr || scenes->sceneCount() == 0) return;
  for (const GalleryModule::LevelHolder& level : levels) {
    if (scenes->BuildIndexOf(level.ID) < 0) {
      engine::Log::Error("Level '{}' of the catalogue has no scene in the scene list.", level.ID);
    } else if (assets != nullptr) {
      std::error_code ignored;
      if (!std::filesystem::is_regular_file(assets->folder() / "scenes" / (level.ID + ".scene.json"), ignored)) {
        engine::Log::Error("Level '{}' of the catalogue has no scene file.", level.ID);
      }
    }
  }
}

}  // namespace

void GalleryModule::LoadSettings() {
  saveData = LoadSettingsInternal();
  // Each passed level has its score at the same position; a record whose lists disagree is
  // evened out here, so that no lookup reads past either list.
  if (saveData.highscores.size() != saveData.passedLevels.size()) {
    engine::Log::Warning("{}: {} passed levels but {} highscores; missing scores count as 0.", SavePath().string(),
                         saveData.passedLevels.size(), saveData.highscores.size());
    saveData.highscores.resize(saveData.passedLevels.size(), 0);
  }
  for (size_t i = 0; i < saveData.highscores.size(); ++i) {
    levelHighscores.insert_or_assign(saveData.passedLevels[i], saveData.highscores[i]);
  }
}

void GalleryModule::SetConfiguration(std::shared_ptr<GalleryConfiguration> newConfiguration) {
  if (!newConfiguration || newConfiguration == configuration) return;

  DestroyItems();
  initialized = false;
  configuration = std::move(newConfiguration);

  auto& levels = configuration->Levels();
  for (size_t i = 0; i < levels.size(); ++i) levels[i].Index = static_cast<int>(i);
  ReportLevelsWithoutScene(levels);
  if (!levels.empty() && levels.front().Icon && levels.front().Icon->width() > 0) {
    itemAspectRatio = static_cast<float>(levels.front().Icon->height()) / static_cast<float>(levels.front().Icon->width());
  }
  if (galleryItems.empty() || galleryItems.size() != levels.size()) galleryItems.assign(levels.size(), {});
  // Room for a score of every level, so that the first pass of a level stores it without
  // growing the lists on the frame it is won.
  saveData.passedLevels.reserve(levels.size());
  saveData.highscores.reserve(levels.size());
  MakeSpareHighscoreEntries(levels);

  // Still with the random mode of the previous catalogue (off for the first one).
  SetActiveLevel(saveData.activeLevelID);

  const std::unordered_set<std::string> passed(saveData.passedLevels.begin(), saveData.passedLevels.end());
  completedLevelCount = static_cast<int>(
      std::count_if(levels.begin(), levels.end(), [&](const LevelHolder& l) { return passed.contains(l.ID); }));
  playingRandomLevels = completedLevelCount >= static_cast<int>(levels.size());
}

int GalleryModule::NumberOfLevels() const { return configuration ? static_cast<int>(configuration->Levels().size()) : 0; }

const GalleryModule::LevelHolder* GalleryModule::ActiveLevel() const { return (*this)[saveData.activeLevelIndex]; }

int GalleryModule::ActiveLevelIndex() const {
  const LevelHolder* active = ActiveLevel();
  return active != nullptr ? active->Index : 0;
}

const GalleryModule::LevelHolder* GalleryModule::operator[](int index) const {
  if (!configuration || index < 0 || index >= NumberOfLevels()) return nullptr;
  return &configuration->Levels()[static_cast<size_t>(index)];
}

const GalleryModule::LevelHolder* GalleryModule::operator[](std::string_view levelID) const {
  if (!configuration) return nullptr;
  const auto& levels = configuration->Levels();
  auto it = std::find_if(levels.begin(), levels.end(), [levelID](const LevelHolder& l) { return l.ID == levelID; });
  return it != levels.end() ? &*it : nullptr;
}

int GalleryModule::CheckpointsPerStage() const { return configuration ? configuration->CheckpointsPerLevel : 0; }

bool GalleryModule::PlayingBonusLevel() const {
  return configuration && configuration->HasBonusLevels &&
         static_cast<int64_t>(saveData.checkpoint) + 1 == configuration->CheckpointsPerLevel;
}

void GalleryModule::LogEmptyCatalogue() const {
  const std::string& file = configuration->path();
  engine::Log::Error("The level catalogue{}{} is empty: no level is active.", file.empty() ? "" : " ", file);
}

void GalleryModule::SetActiveLevel(std::string_view levelID) {
  if (!configuration) return;
  const auto& levels = configuration->Levels();
  if (levels.empty()) return LogEmptyCatalogue();

  const LevelHolder* entry = (*this)[levelID];
  if (entry == nullptr) {
    const int last = static_cast<int>(levels.size()) - 1;
    entry = &levels[static_cast<size_t>(std::clamp(saveData.activeLevelIndex, 0, last))];
  }
  saveData.activeLevelIndex = entry->Index;
  saveData.activeLevelID = entry->ID;

  const int checkpoints = configuration->CheckpointsPerLevel;
  const int c = entry->Index % std::max(1, checkpoints);
  if ((configuration->HasBonusLevels && c == checkpoints - 1) || !playingRandomLevels) saveData.checkpoint = c;
  SaveSettings();
}

void GalleryModule::IncrementActiveLevel() {
  if (!configuration) return;
  const auto& levels = configuration->Levels();
  if (levels.empty()) return LogEmptyCatalogue();
  const auto n = static_cast<int64_t>(levels.size());

  const int checkpoints = std::max(1, configuration->CheckpointsPerLevel);
  saveData.checkpoint = static_cast<int32_t>((static_cast<int64_t>(saveData.checkpoint) + 1) % checkpoints);
  if (saveData.checkpoint == 0) saveData.stage = Plus(saveData.stage, 1);

  const int p = playingRandomLevels
                    ? DrawRandomLevel()
                    : static_cast<int>(((static_cast<int64_t>(saveData.activeLevelIndex) + 1) % n + n) % n);
  saveData.activeLevelIndex = p;
  saveData.activeLevelID = levels[static_cast<size_t>(p)].ID;
  saveData.totalPlayedLevelCount = Plus(saveData.totalPlayedLevelCount, 1);
  SaveSettings();
}

// Uniform over the positions the rules allow other than the current one, which is what drawing
// again until the draw differs from the current level gives, and it ends also when nothing but
// the current level is allowed: the current level is taken then.
int GalleryModule::DrawRandomLevel() const {
  const int n = static_cast<int>(configuration->Levels().size());
  const int current = std::clamp(saveData.activeLevelIndex, 0, n - 1);
  const bool bonus = configuration->HasBonusLevels;
  const int k = std::max(1, configuration->CheckpointsPerLevel);
  const bool bonusCheckpoint = saveData.checkpoint == k - 1;

  auto forEachCandidate = [&](auto&& visit) {
    auto offer = [&](int p) {
      if (p != current) visit(p);
    };
    if (!bonus) {
      for (int p = 0; p < n; ++p) offer(p);
      return;
    }
    // Whole blocks of k levels; the last of each is its bonus level.
    for (int block = 0; block < n / k; ++block) {
      if (bonusCheckpoint) {
        offer(block * k + k - 1);
      } else {
        for (int r = 0; r < k - 1; ++r) offer(block * k + r);
      }
    }
  };

  int count = 0;
  forEachCandidate([&](int) { ++count; });
  if (count == 0) return current;
  int pick = engine::Random::Range(0, count);
  int chosen = current;
  forEachCandidate([&](int p) {
    if (pick-- == 0) chosen = p;
  });
  return chosen;
}

void GalleryModule::GetCurrentProgress(int& stage, int& checkpoint) const {
  stage = saveData.stage;
  checkpoint = saveData.checkpoint;
}

void GalleryModule::GetCurrentProgress(int& level) const {
  level = CheckpointTimesStage(saveData.checkpoint, CheckpointsPerStage(), saveData.stage);
}

void GalleryModule::GetNextProgress(int& stage, int& checkpoint) const {
  if (static_cast<int64_t>(saveData.checkpoint) + 1 < CheckpointsPerStage()) {
    stage = saveData.stage;
    checkpoint = saveData.checkpoint + 1;
  } else {
    stage = Plus(saveData.stage, 1);
    checkpoint = 0;
  }
}

void GalleryModule::GetNextProgress(int& level) const {
  level = Plus(CheckpointTimesStage(saveData.checkpoint, CheckpointsPerStage(), saveData.stage), 1);
}

int GalleryModule::GetHighscore(std::string_view levelID) const {
  auto it = std::find(saveData.passedLevels.begin(), saveData.passedLevels.end(), levelID);
  if (it == saveData.passedLevels.end()) return -1;
  return saveData.highscores[static_cast<size_t>(it - saveData.passedLevels.begin())];
}

void GalleryModule::SubmitScore(const std::string& levelID, int score) {
  auto it = std::find(saveData.passedLevels.begin(), saveData.passedLevels.end(), levelID);
  if (it == saveData.passedLevels.end()) {
    saveData.passedLevels.push_back(levelID);
    saveData.highscores.push_back(score);
    // Only catalogue levels count towards the switch to random levels: a score of a level from
    // elsewhere must not end the catalogue's order while some of its levels are unplayed.
    if ((*this)[levelID] != nullptr) {
      ++completedLevelCount;
      if (completedLevelCount >= NumberOfLevels()) playingRandomLevels = true;
    }
  } else {
    int32_t& best = saveData.highscores[static_cast<size_t>(it - saveData.passedLevels.begin())];
    if (best >= score) return;
    best = score;
  }
  SetShownHighscore(levelID, score);
  RefreshItemsAfterScore(levelID, score);
  SaveSettings();
}

void GalleryModule::MakeSpareHighscoreEntries(const std::vector<LevelHolder>& levels) {
  levelHighscores.reserve(levelHighscores.size() + levels.size());
  spareHighscoreEntries.reserve(levels.size());
  for (const LevelHolder& level : levels) {
    if (!levelHighscores.contains(level.ID)) spareHighscoreEntries.try_emplace(level.ID, 0);
  }
}

void GalleryModule::SetShownHighscore(const std::string& levelID, int score) {
  if (auto it = levelHighscores.find(levelID); it != levelHighscores.end()) {
    it->second = score;
    return;
  }
  auto entry = spareHighscoreEntries.extract(levelID);
  if (entry.empty()) {
    levelHighscores.emplace(levelID, score);
    return;
  }
  entry.mapped() = score;
  levelHighscores.insert(std::move(entry));
}

void GalleryModule::UnlockAllLevels() {
  if (!configuration) return;
  saveData.passedLevels.clear();
  saveData.highscores.clear();
  for (const LevelHolder& level : configuration->Levels()) {
    saveData.passedLevels.push_back(level.ID);
    saveData.highscores.push_back(100);
  }
  SaveSettings();
}

void GalleryModule::ResetSettings() {
  DeleteSaveFile();
  LoadSettings();
}

}  // namespace nalo
