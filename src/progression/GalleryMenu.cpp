// The menu side of GalleryModule: the gallery's items, their selection and the play and close
// buttons. The data side (catalogue and progress) is GalleryModule.cpp.

#include "audio/AudioModule.h"
#include "core/NaloTemplate.h"
#include "device/ExtensionFunctions.h"
#include "engine/base/Log.h"
#include "engine/data/Describe.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "progression/GalleryModule.h"

namespace nalo {
namespace {

constexpr float kItemWidth = 100.f;  // canvas units of the grid; the height follows the pictures
constexpr float kToggle = -0.25f;    // the menus' natural fade
constexpr float kMainMenuDelay = 0.25f;

using Click = AudioModule::ButtonState;

void PlayClick(Click click) {
  if (AudioModule* audio = NaloTemplate::Audio()) audio->PlayButtonClickAudio(click);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

}  // namespace

void GalleryModule::Describe(engine::FieldTable& f) {
  f.Add("galleryItemTemplate", &GalleryModule::galleryItemTemplate)
      .Add("itemsScrollView", &GalleryModule::itemsScrollView)
      .Add("itemsHolder", &GalleryModule::itemsHolder)
      .Add("closeButton", &GalleryModule::closeButton)
      .Add("playButton", &GalleryModule::playButton)
      .Add("selectedItemHighlight", &GalleryModule::selectedItemHighlight)
      .Add("m_lockedItemColor", &GalleryModule::m_lockedItemColor)
      .Add("activeItemBackgroundColor", &GalleryModule::activeItemBackgroundColor);
}

void GalleryModule::OnCreate() {
  const engine::Ref<GalleryModule> self(this);
  auto through = [self](void (GalleryModule::*handler)()) {
    return [self, handler] {
      if (GalleryModule* gallery = self.Get()) (gallery->*handler)();
    };
  };
  if (engine::Button* play = playButton.Get()) play->onClick.Add(through(&GalleryModule::OnPlayButtonClicked));
  if (engine::Button* close = closeButton.Get()) close->onClick.Add(through(&GalleryModule::OnCloseButtonClicked));
  // The highlight is later reparented onto items, so its first parent is remembered here for
  // DestroyItems to return it to.
  if (engine::RectTransform* highlight = selectedItemHighlight.Get()) highlightHome.Reset(highlight->transform().parent());
  // Progress has to be loaded before SetConfiguration runs, which picks the active level from it
  // and then saves.
  LoadSettings();
}

// Null for an index outside the catalogue and also for a slot whose item is not built yet, since
// SetConfiguration fills the list with empty references.
GalleryItem* GalleryModule::Item(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= galleryItems.size()) return nullptr;
  return galleryItems[static_cast<size_t>(index)].Get();
}

void GalleryModule::SetButtonsInteractable(bool interactable) {
  SetInteractable(playButton, interactable);
  SetInteractable(closeButton, interactable);
}

void GalleryModule::OnGalleryOpening() {
  if (!configuration) {
    engine::Log::Error("Call SetConfiguration before displaying the Gallery!");
    if (menuNavigation.backToMainMenu) menuNavigation.backToMainMenu(0, 0);
    return;
  }
  // Items are built on the first opening and kept for later ones, until SetConfiguration brings
  // another catalogue and clears the flag.
  if (!initialized) BuildItems();
  // An accepted play click leaves both buttons disabled, so each opening has to enable them again.
  SetButtonsInteractable(true);
  const int active = saveData.activeLevelIndex;
  for (size_t i = 0; i < galleryItems.size(); ++i) {
    GalleryItem* item = galleryItems[i].Get();
    engine::UiImage* background = item != nullptr ? item->Background() : nullptr;
    if (background != nullptr) {
      background->SetColor(static_cast<int>(i) == active ? activeItemBackgroundColor : engine::Color::White());
    }
  }
  // Starts with the active level selected. If its item does not exist, the null clears the
  // selection and hides the highlight.
  OnGalleryItemClicked(Item(active));
}

// Needs a configuration and an index inside the catalogue; neither is checked here. With levels A,
// B and C and only A passed at 80, A gives 80, B gives 0 because the level before it is passed,
// and C gives -1, locked.
int GalleryModule::ShownHighscore(int index) const {
  const auto& levels = configuration->Levels();
  if (auto it = levelHighscores.find(levels[static_cast<size_t>(index)].ID); it != levelHighscores.end()) {
    return it->second;
  }
  // Testing for index 0 first opens the first level and keeps the subtraction from wrapping below
  // zero.
  if (index == 0 || levelHighscores.contains(levels[static_cast<size_t>(index) - 1].ID)) return 0;
  return -1;
}

void GalleryModule::BuildItems() {
  // Set before the checks below, so a missing template or grid is logged once per catalogue and
  // not at each opening.
  initialized = true;
  // The ratio is height over width, taken from the first level's icon: a 200 by 300 icon gives
  // 1.5, so cells of 100 by 150.
  const glm::vec2 cell{kItemWidth, kItemWidth * itemAspectRatio};
  engine::GridLayoutGroup* grid = itemsHolder.Get();
  if (grid != nullptr) grid->cellSize = cell;
  if (engine::RectTransform* highlight = selectedItemHighlight.Get()) highlight->sizeDelta = cell;
  const GalleryItem* itemTemplate = galleryItemTemplate.Get();
  if (itemTemplate == nullptr || grid == nullptr) {
    engine::Log::Error("The gallery has no item template or no grid to hold its items: the menu stays empty.");
    return;
  }
  const auto& levels = configuration->Levels();
  const engine::Ref<GalleryModule> self(this);
  for (size_t i = 0; i < levels.size(); ++i) {
    engine::GameObject& copy = engine::World::Current().Instantiate(itemTemplate->gameObject(), &grid->transform());
    copy.SetActive(true);
    auto* item = copy.GetComponent<GalleryItem>();
    if (auto* button = copy.GetComponent<engine::Button>()) {
      // Captures references to the gallery and the item, not pointers, since either may be
      // destroyed while the button still holds the handler.
      button->onClick.Add([self, itemRef = engine::Ref<GalleryItem>(item)] {
        GalleryModule* gallery = self.Get();
        if (gallery == nullptr) return;
        gallery->OnGalleryItemClicked(itemRef.Get());
        PlayClick(Click::Neutral);
      });
    }
    // The copy is made from the object that carries the template's GalleryItem, so it has that
    // component too and is used without a null check.
    item->Initialize(levels[i], ShownHighscore(static_cast<int>(i)));
    // SetConfiguration has already sized the list to the number of levels, so position i exists.
    galleryItems[i].Reset(item);
  }
  if (engine::ScrollRect* scroll = itemsScrollView.Get()) scroll->SetVerticalNormalizedPosition(1.f);
}

void GalleryModule::OnGalleryItemClicked(GalleryItem* item) {
  engine::RectTransform* highlight = selectedItemHighlight.Get();
  // Stored before the highlight is looked at, so that selecting works without one. Locked items
  // can be selected too; the lock counts only when play is pressed.
  selectedItem.Reset(item);
  if (highlight == nullptr) return;
  if (item == nullptr) {
    highlight->gameObject().SetActive(false);
    return;
  }
  // The frame rides on the item, last among its children so that it draws over the picture.
  highlight->gameObject().SetActive(true);
  highlight->transform().SetParent(&item->transform(), false);
  // Anchors and pivot in the middle, with no offset, centre the frame on whichever item it now
  // belongs to.
  highlight->anchorMin = highlight->anchorMax = highlight->pivot = {0.5f, 0.5f};
  highlight->anchoredPosition = {0.f, 0.f};
  highlight->SetAsLastSibling();
}

void GalleryModule::OnPlayButtonClicked() {
  const GalleryItem* item = selectedItem.Get();
  if (item != nullptr && item->IsUnlocked()) {
    if (!OnGalleryPlayButtonClicked) return;
    // The handler decides whether the level starts. On true the buttons go dead, so a second press
    // cannot start it twice; on false control falls through to the same refusal as for a locked or
    // missing item.
    if (OnGalleryPlayButtonClicked(item->Level())) {
      SetButtonsInteractable(false);
      PlayClick(Click::Positive);
      return;
    }
  }
  if (engine::Button* play = playButton.Get()) ExtensionFunctions::ButtonNotFunctionalFeedback(*play);
  engine::Haptics::Play(engine::HapticType::Warning);
  PlayClick(Click::Negative);
}

void GalleryModule::OnCloseButtonClicked() {
  // Without a callback to report visibility, the menu counts as hidden and the click is ignored.
  if (!menuNavigation.isGalleryMenuVisible || !menuNavigation.isGalleryMenuVisible()) return;
  if (menuNavigation.backToMainMenu) menuNavigation.backToMainMenu(kToggle, kMainMenuDelay);
  PlayClick(Click::Neutral);
}

void GalleryModule::RefreshItemsAfterScore(std::string_view levelID, int score) {
  // Nothing to refresh before the items are built: SubmitScore has already stored the score where
  // BuildItems will read it.
  if (!initialized) return;
  const LevelHolder* level = (*this)[levelID];
  if (level == nullptr) return;
  if (GalleryItem* item = Item(level->Index)) item->Initialize(*level, score);
  const LevelHolder* next = (*this)[level->Index + 1];
  GalleryItem* nextItem = next != nullptr ? Item(next->Index) : nullptr;
  // Passing a level opens the one after it: a score of 75 on index 2 shows 75 there and 0 on index
  // 3. An item that is already open keeps its score, and the last level has no next one.
  if (nextItem != nullptr && !nextItem->IsUnlocked()) nextItem->Initialize(*next, 0);
}

void GalleryModule::DestroyItems() {
  // The highlight may ride on an item: it goes home first, so that it outlives the items.
  if (engine::RectTransform* highlight = selectedItemHighlight.Get(); highlight != nullptr && highlightHome) {
    highlight->transform().SetParent(highlightHome.Get(), false);
    highlight->gameObject().SetActive(false);
  }
  selectedItem.Reset();
  // References whose item was never built or is already gone come back null and are skipped, so
  // this also works for the first catalogue.
  for (const auto& item : galleryItems) {
    if (GalleryItem* i = item.Get()) engine::World::Current().Destroy(i->gameObject());
  }
}

}  // namespace nalo
