/*
 * Finds the coin label under the completed menu afresh on each call, so no pointer outlives a
 * change of interface.
 */
#include "ui/CompletedCoinsText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/ElementObject.h"

namespace nalo {

CompletedCoinsText* CompletedCoinsText::Find() {
  const engine::GameObject* menu = ElementObject(UIElementType::LevelCompletedMenu);
  // The search has to reach inactive objects, since Show switches the label off for 0 or less and
  // must find it again for a later gain.
  return menu != nullptr ? menu->GetComponentInChildren<CompletedCoinsText>(true) : nullptr;
}

void CompletedCoinsText::Show(int64_t amount) {
  CompletedCoinsText* text = Find();
  if (text == nullptr) return;
  text->gameObject().SetActive(amount > 0);
  if (auto* label = text->GetComponent<engine::Label>()) label->SetNumber("+", amount);
}

std::string_view CompletedCoinsText::Shown() {
  const CompletedCoinsText* text = Find();
  if (text == nullptr || !text->gameObject().activeSelf()) return {};
  const auto* label = text->GetComponent<engine::Label>();
  return label != nullptr ? std::string_view(label->text()) : std::string_view();
}

}  // namespace nalo
