// The UI module's everyday screens: the HUD during play and the main menu shown over the level
// before it starts.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/AudioModule.h"
#include "ui/UIModule.h"

namespace nalo {

std::string UIModule::TopCurrentLevelLabel() const {
  const engine::Label* label = topCurrentLevelText.Get();
  return label != nullptr ? label->text() : std::string();
}

void UIModule::SetTopCurrentLevelLabel(std::string_view text) {
  if (engine::Label* label = topCurrentLevelText.Get()) label->SetText(text);
}

void UIModule::OnStartLevelButtonClicked() {
  engine::Button* start = startLevelButton.Get();
  if (!IsVisible(UIElementType::MainMenu) || start == nullptr || !start->IsInteractable()) return;
  if (!Accepted(StartLevelButtonClicked)) return;
  SetInteractable(startLevelButton, false);
  SetInteractable(galleryButton, false);
  SetInteractable(shopButton, false);
  if (AudioModule* sound = Audio()) sound->PlayButtonClickAudio(AudioModule::ButtonState::Positive);
}

}  // namespace nalo
