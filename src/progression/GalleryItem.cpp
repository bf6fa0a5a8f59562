/*
 * Fills one gallery tile from a level and its highscore, whose sign picks the look: negative is
 * locked, 0 and above is open. Initialize may be called again on the same tile, since both
 * branches set the colour and text anew.
 */
#include "progression/GalleryItem.h"

#include "core/NaloTemplate.h"
#include "engine/data/Describe.h"
#include "progression/GalleryModule.h"

namespace nalo {

void GalleryItem::Describe(engine::FieldTable& f) {
  f.Add("m_background", &GalleryItem::m_background)
      .Add("icon", &GalleryItem::icon)
      .Add("highscoreText", &GalleryItem::highscoreText)
      .Add("lockIcon", &GalleryItem::lockIcon);
}

void GalleryItem::Initialize(const LevelHolder& shownLevel, int highscore) {
  // A copy, so the tile does not point into the catalogue.
  level = shownLevel;
  isUnlocked = highscore >= 0;
  engine::UiImage* picture = icon.Get();
  if (picture != nullptr) picture->sprite = level.Icon;
  if (!isUnlocked) {
    const GalleryModule* gallery = NaloTemplate::Gallery();
    if (picture != nullptr) picture->SetColor(gallery != nullptr ? gallery->LockedItemColor() : GalleryModule::kDefaultLockedItemColor);
    if (engine::Label* text = highscoreText.Get()) text->SetText("Score: -");
  } else {
    // White removes the tint of an earlier locked call, as when passing a level opens the next
    // one.
    if (picture != nullptr) picture->SetColor(engine::Color::White());
    if (engine::Label* text = highscoreText.Get()) text->SetNumber("Score: ", highscore, "%");
  }
  if (engine::GameObject* lock = lockIcon.Get()) lock->SetActive(!isUnlocked);
}

}  // namespace nalo
