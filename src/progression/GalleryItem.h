#pragma once
// GalleryItem: one level of the gallery menu: its picture, its score line and a lock. A passed
// level shows its highscore, the open level 0, a locked level "Score: -" with a tinted picture
// and the lock shown.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "progression/GalleryConfiguration.h"

namespace nalo {

class GalleryItem : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "GalleryItem";
  static void Describe(engine::FieldTable& f);
  using LevelHolder = GalleryConfiguration::LevelHolder;

  // Shows `level` with `highscore`; a negative highscore means locked. Locked pictures take the
  // published gallery's LockedItemColor.
  void Initialize(const LevelHolder& level, int highscore);

  [[nodiscard]] engine::UiImage* Background() const { return m_background.Get(); }
  [[nodiscard]] const LevelHolder& Level() const { return level; }
  [[nodiscard]] bool IsUnlocked() const { return isUnlocked; }

 private:
  engine::Ref<engine::UiImage> m_background;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::Label> highscoreText;
  engine::Ref<engine::GameObject> lockIcon;
  LevelHolder level;
  bool isUnlocked = false;
};

}  // namespace nalo
