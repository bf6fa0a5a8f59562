/*
 * Looks up the label beside this component under the main menu and writes the gallery's
 * played-level count plus one, so 4 played levels show LEVEL 5 and a missing gallery shows LEVEL
 * 1.
 */
#include "ui/NextLevelText.h"

#include "core/NaloTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "progression/GalleryModule.h"
#include "ui/ElementObject.h"

namespace nalo {

void NextLevelText::Refresh() {
  const engine::GameObject* menu = ElementObject(UIElementType::MainMenu);
  NextLevelText* text = menu != nullptr ? menu->GetComponentInChildren<NextLevelText>(true) : nullptr;
  engine::Label* label = text != nullptr ? text->GetComponent<engine::Label>() : nullptr;
  if (label == nullptr) return;
  const GalleryModule* gallery = NaloTemplate::Gallery();
  label->SetNumber("LEVEL ", (gallery != nullptr ? gallery->TotalPlayedLevelCount() : 0) + 1LL);
}

}  // namespace nalo
