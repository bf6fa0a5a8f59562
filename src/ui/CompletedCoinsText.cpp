#include "ui/CompletedCoinsText.h"

#include "core/NaloTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/UIModule.h"

namespace nalo {

CompletedCoinsText* CompletedCoinsText::Find() {
  const UIModule* ui = NaloTemplate::UI();
  const UIElement* menu = ui != nullptr ? ui->Element(UIElementType::LevelCompletedMenu) : nullptr;
  if (menu == nullptr) return nullptr;
  return menu->NavigationHandler()->gameObject().GetComponentInChildren<CompletedCoinsText>(true);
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
