#pragma once
// GalleryModule (data side): the catalogue of levels in use and the player's progress through
// it (NaloTemplate.Gallery). The progress is one record, SaveData, loaded from "levels.dat" when
// the module is created and written back after every change.
//
// Levels are played in catalogue order, the first again after the last. Once every catalogue
// level has been passed (a score was submitted for it), each next level is drawn at random,
// never the one just played; with bonus levels a stage's bonus level is drawn exactly when the
// stage reaches its last checkpoint. Within either mode `checkpoint` cycles through the stage and
// `stage` counts the wraps.
//
// When a draw has no level other than the current one to give (a catalogue of one level, or
// one stage with bonus levels), the current level is taken again. An empty catalogue has no
// active level: ActiveLevel is null and an error is logged when a level is asked to be active.
//
// The gallery menu is the menu side of this class (GalleryMenu.cpp): a scrolling grid of the
// catalogue's pictures, built the first time the menu opens after a configuration is set. Passed
// levels show their highscore, the first level not passed is open, the others are locked and
// tinted; the active level is marked and selected when the menu opens. Play hands the selected
// level to OnGalleryPlayButtonClicked. The menu's switch back to the main menu belongs to the UI
// module, which sits above this folder: it sets MenuNavigation when it is created.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryItem.h"
#include "progression/GallerySaveData.h"
#include "serialization/ProgressStore.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Button;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace nalo {

class GalleryModule : public engine::Component, public ProgressStore<GallerySaveData> {
 public:
  static constexpr std::string_view TypeName = "GalleryModule";
  using LevelHolder = GalleryConfiguration::LevelHolder;
  static void Describe(engine::FieldTable& f);

  // True when the listener accepted the level.
  using PlayButtonClickedDelegate = std::function<bool(const LevelHolder& level)>;
  // What the menu asks of the UI module: whether the gallery menu shows, and hiding it for the
  // main menu (the main menu's show waits `delay` seconds, real time).
  struct MenuNavigation {
    std::function<bool()> isGalleryMenuVisible;
    std::function<void(float duration, float delay)> backToMainMenu;
  };
  static constexpr engine::Color kDefaultLockedItemColor{0.32f, 0.34f, 0.42f, 1.f};

  GalleryModule() { levelHighscores.reserve(32); }

  // Takes a catalogue into use and makes the stored active level active in it (by its ID,
  // else by its stored position, clamped). Nothing when it is empty or already in use.
  void SetConfiguration(std::shared_ptr<GalleryConfiguration> newConfiguration);
  [[nodiscard]] const std::shared_ptr<GalleryConfiguration>& Configuration() const { return configuration; }

  [[nodiscard]] int NumberOfLevels() const;
  // The active level; null before a configuration is set and for an empty catalogue.
  [[nodiscard]] const LevelHolder* ActiveLevel() const;
  // ActiveLevel's Index, or 0 when there is none.
  [[nodiscard]] int ActiveLevelIndex() const;
  // The level at a catalogue position, or the first with that ID (exact match); null for none.
  [[nodiscard]] const LevelHolder* operator[](int index) const;
  [[nodiscard]] const LevelHolder* operator[](std::string_view levelID) const;

  [[nodiscard]] int CompletedLevelCount() const { return completedLevelCount; }
  [[nodiscard]] int TotalPlayedLevelCount() const { return saveData.totalPlayedLevelCount; }
  [[nodiscard]] int CheckpointsPerStage() const;
  [[nodiscard]] bool PlayingBonusLevel() const;
  [[nodiscard]] bool PlayingRandomLevels() const { return playingRandomLevels; }

  // Makes a level active (by ID, else the stored position, clamped) and saves.
  void SetActiveLevel(std::string_view levelID);
  // Steps to the next level, advancing the checkpoint and the stage, and saves.
  void IncrementActiveLevel();

  void GetCurrentProgress(int& stage, int& checkpoint) const;
  void GetCurrentProgress(int& level) const;
  void GetNextProgress(int& stage, int& checkpoint) const;
  void GetNextProgress(int& level) const;

  // The level's best score, or -1 when it was never passed.
  [[nodiscard]] int GetHighscore(std::string_view levelID) const;
  // Records a passed level and keeps its best score; a score not above the best changes and
  // writes nothing.
  void SubmitScore(const std::string& levelID, int score);
  // Marks every catalogue level passed with score 100 and saves. The counts and the random mode
  // follow at the next start.
  void UnlockAllLevels();
  // Deletes the progress file and starts from a fresh record.
  void ResetSettings();

  // --- The gallery menu (GalleryMenu.cpp) -------------------------------------------------------
  // Receives the level chosen with the play button.
  PlayButtonClickedDelegate OnGalleryPlayButtonClicked;
  void SetMenuNavigation(MenuNavigation navigation) { menuNavigation = std::move(navigation); }
  // Run by the UI module each time the gallery menu is shown: builds the items the first time,
  // unlocks the buttons, marks and selects the active level. Without a configuration it logs
  // an error and goes back to the main menu at once.
  void OnGalleryOpening();
  [[nodiscard]] const engine::Color& LockedItemColor() const { return m_lockedItemColor; }
  // The menu's item of a catalogue position (null before the menu is built), and the selection.
  [[nodiscard]] GalleryItem* Item(int index) const;
  [[nodiscard]] GalleryItem* SelectedItem() const { return selectedItem.Get(); }

 protected:
  // Wires the menu's buttons, then loads the progress.
  void OnCreate() override;

 private:
  void LoadSettings();
  // --- Menu side ---
  void BuildItems();
  // The highscore an item shows: its own, 0 for the level after a passed one (and the first), else -1.
  [[nodiscard]] int ShownHighscore(int index) const;
  void RefreshItemsAfterScore(std::string_view levelID, int score);
  void MakeSpareHighscoreEntries(const std::vector<LevelHolder>& levels);
  void SetShownHighscore(const std::string& levelID, int score);
  void DestroyItems();
  void OnGalleryItemClicked(GalleryItem* item);
  void OnPlayButtonClicked();
  void OnCloseButtonClicked();
  void SetButtonsInteractable(bool interactable);

  // Stored menu fields.
  engine::Ref<GalleryItem> galleryItemTemplate;  // an inactive item that the menu copies
  engine::Ref<engine::ScrollRect> itemsScrollView;
  engine::Ref<engine::GridLayoutGroup> itemsHolder;
  engine::Ref<engine::Button> closeButton;  // optional
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::RectTransform> selectedItemHighlight;  // a frame drawn over the selected item
  engine::Color m_lockedItemColor = kDefaultLockedItemColor;
  engine::Color activeItemBackgroundColor{1.f, 0.89f, 0.54f, 1.f};

  // The catalogue position of the next level in random mode.
  [[nodiscard]] int DrawRandomLevel() const;
  void LogEmptyCatalogue() const;

  bool initialized = false;       // the gallery menu's items are built
  float itemAspectRatio = 1.f;    // height / width of the first level's icon, for the menu
  int completedLevelCount = 0;    // catalogue levels whose ID is in passedLevels
  bool playingRandomLevels = false;
  std::shared_ptr<GalleryConfiguration> configuration;
  std::vector<engine::Ref<GalleryItem>> galleryItems;  // the menu's items, one slot per level
  engine::Ref<GalleryItem> selectedItem;
  std::unordered_map<std::string, int> levelHighscores;  // best scores by ID, for the menu's items
  // Entries made with the catalogue for its levels without a score: a level's first score
  // moves its entry into levelHighscores, so the frame it is won on allocates nothing.
  std::unordered_map<std::string, int> spareHighscoreEntries;
  MenuNavigation menuNavigation;
  engine::Ref<engine::Transform> highlightHome;  // where the highlight waits while no item holds it
};

}  // namespace nalo
