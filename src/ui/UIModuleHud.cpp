// The UI module's everyday screens: the HUD during play (level label, callout, tutorial hints,
// the stage progress bar, the restart and skip buttons at the top), the main menu shown over
// the level before it starts (start, gallery, shop, and the settings panel with the vibration
// and sound switches), and a yes/no dialog any code can open. Every wait is real time.

#include <algorithm>

#include "core/NaloTemplate.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

constexpr float kToggle = UIModule::UI_ELEMENTS_DEFAULT_TOGGLE_DURATION;
// Equal to the default toggle time, so that the two menus follow each other and do not overlap.
constexpr float kMenuSwitchDelay = 0.25f;  // the next menu shows once the main menu has faded
constexpr float kSettingsSeconds = 0.25f;
constexpr float kTopButtonsLockSeconds = 2.f;
constexpr float kStageTextsDelay = 1.3f;  // a finished stage stays full on the bar this long
const engine::Color kSwitchOn{1.f, 1.f, 1.f, 1.f};
const engine::Color kSwitchOff{0.785f, 0.785f, 0.785f, 0.785f};

using Click = AudioModule::ButtonState;

// A label that is not set reads as an empty text, and SetTextOf ignores it, so a screen may leave
// out labels it does not need.
std::string TextOf(const engine::Ref<engine::Label>& label) {
  const engine::Label* l = label.Get();
  return l != nullptr ? l->text() : std::string();
}

void SetTextOf(const engine::Ref<engine::Label>& label, std::string_view text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

void Tint(const engine::Ref<engine::UiImage>& image, bool on) {
  if (engine::UiImage* i = image.Get()) i->SetColor(on ? kSwitchOn : kSwitchOff);
}

// The catalogue may name a separate shop scene; this game's shop is a menu of the template.
std::string ShopSceneName() { return {}; }

}  // namespace

// --- Labels and positions -------------------------------------------------------------------------

std::string UIModule::TopCurrentLevelLabel() const { return TextOf(topCurrentLevelText); }
void UIModule::SetTopCurrentLevelLabel(std::string_view text) { SetTextOf(topCurrentLevelText, text); }
std::string UIModule::CalloutLabel() const { return TextOf(calloutText); }
void UIModule::SetCalloutLabel(std::string_view text) { SetTextOf(calloutText, text); }
std::string UIModule::SwipeTutorialLabel() const { return TextOf(swipeTutorialText); }
void UIModule::SetSwipeTutorialLabel(std::string_view text) { SetTextOf(swipeTutorialText, text); }
std::string UIModule::TapToDoStuffTutorialLabel() const { return TextOf(tapToDoStuffTutorialText); }
void UIModule::SetTapToDoStuffTutorialLabel(std::string_view text) { SetTextOf(tapToDoStuffTutorialText, text); }

namespace {

// The rectangle of the object that carries the element's handler. Each link may be missing (the
// element, its handler, the rectangle), and the result is then null.
engine::RectTransform* HandlerRect(const UIElement* element) {
  engine::Component* handler = element != nullptr ? element->NavigationHandler() : nullptr;
  return handler != nullptr ? handler->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// Returns 0 when the element is missing, which can't be told from a hint that really sits at 0.
float UIModule::SwipeTutorialYPosition() const {
  const engine::RectTransform* rect = HandlerRect(Element(UIElementType::SwipeTutorial));
  return rect != nullptr ? rect->anchoredPosition.y : 0.f;
}

// Moves the hint vertically only; its x stays as laid out.
void UIModule::SetSwipeTutorialYPosition(float y) {
  if (engine::RectTransform* rect = HandlerRect(Element(UIElementType::SwipeTutorial))) rect->anchoredPosition.y = y;
}

float UIModule::TapToDoStuffTutorialYPosition() const {
  const engine::RectTransform* rect = HandlerRect(Element(UIElementType::TapToDoStuffTutorial));
  return rect != nullptr ? rect->anchoredPosition.y : 0.f;
}

void UIModule::SetTapToDoStuffTutorialYPosition(float y) {
  if (engine::RectTransform* rect = HandlerRect(Element(UIElementType::TapToDoStuffTutorial))) {
    rect->anchoredPosition.y = y;
  }
}

// --- Progress bar ---------------------------------------------------------------------------------

void UIModule::ShowProgressSlots(int reached) {
  // Slots below `reached` are lit and the last slot has its own unlit picture. With 5 slots and 2
  // reached, slots 0 and 1 are active, 2 and 3 inactive, and 4 shows the inactive bonus.
  const int count = static_cast<int>(progressbarSlots.size());
  for (int i = 0; i < count; ++i) {
    engine::UiImage* slot = progressbarSlots[i].Get();
    // A slot that is not set still counts as a position, so the others keep their meaning.
    if (slot == nullptr) continue;
    if (i < reached) {
      slot->sprite = progressbarActive;
    } else {
      slot->sprite = i == count - 1 ? progressbarInactiveBonus : progressbarInactive;
    }
  }
}

void UIModule::WriteStageTexts(int currentStage) {
  if (engine::Label* current = currentStageText.Get()) current->SetNumber("", currentStage);
  // Widened before the addition, so that the largest int does not overflow.
  if (engine::Label* next = nextStageText.Get()) next->SetNumber("", static_cast<long long>(currentStage) + 1);
}

// Checkpoint 0 means that a new stage begins. Unless `immediately` is set, the bar first shows the
// finished stage full, under its old numbers, and turns to the new stage later. Any higher
// checkpoint is drawn at once.
void UIModule::SetProgress(int currentStage, int currentCheckpoint, bool immediately) {
  const int slots = static_cast<int>(progressbarSlots.size());
  // Out-of-range checkpoints are pulled in: with 5 slots, 7 counts as 5 and -1 as 0. A bar without
  // slots gives 0 for every input.
  const int checkpoint = std::clamp(currentCheckpoint, 0, slots);
  if (checkpoint > 0) {
    ShowProgressSlots(checkpoint);
    WriteStageTexts(currentStage);
  } else if (immediately) {
    ShowProgressSlots(0);
    WriteStageTexts(currentStage);
  } else {
    ShowProgressSlots(slots);
    // The texts are not written here, because the full bar still belongs to the stage before.
    StartRoutine(UpdateHUDStageTextsRoutine(currentStage));
  }
}

engine::StagedRoutine UIModule::UpdateHUDStageTextsRoutine(int currentStage) {
  co_await engine::WaitRealSeconds(kStageTextsDelay);
  // Numbers and slots change in the same step, so the new stage number never stands over the full
  // bar.
  WriteStageTexts(currentStage);
  ShowProgressSlots(0);
}

// --- Top buttons ----------------------------------------------------------------------------------

void UIModule::OnTopRestartClicked() {
  // A locked button ignores the press, so a second click can't call the callback again.
  if (!Interactable(topRestartLevelButton)) return;
  if (!Accepted(RestartLevelButtonClicked, topRestartLevelButton)) return;
  // Both top buttons are locked, since a skip during an accepted restart would ask for a second
  // level change.
  SetInteractable(topRestartLevelButton, false);
  SetInteractable(topSkipLevelButton, false);
  PlayClick(Click::Neutral);
}

void UIModule::OnTopSkipClicked() {
  if (!Interactable(topSkipLevelButton)) return;
  if (!Accepted(SkipLevelButtonClicked, topSkipLevelButton)) return;
  SetInteractable(topSkipLevelButton, false);
  SetInteractable(topRestartLevelButton, false);
  // Unlike a restart, an accepted skip unlocks both buttons by itself after 2 s.
  StartRoutine(ReEnableTopButtonsRoutine());
  PlayClick(Click::Positive);
}

engine::StagedRoutine UIModule::ReEnableTopButtonsRoutine() {
  co_await engine::WaitRealSeconds(kTopButtonsLockSeconds);
  SetInteractable(topRestartLevelButton, true);
  SetInteractable(topSkipLevelButton, true);
}

// --- Main menu ------------------------------------------------------------------------------------

void UIModule::OnMainMenuShown() {
  // An accepted start locks these three buttons, so each show of the menu has to unlock them.
  SetInteractable(startLevelButton, true);
  SetInteractable(galleryButton, true);
  SetInteractable(shopButton, true);
  if (settingsButton) {
    settingsPanelVisible = false;
    if (engine::RectTransform* panel = settingsPanel.Get()) {
      // A tween still running from an earlier click would go on writing the scale and open the
      // panel again, so it is ended before the scale is set to 0.
      engine::Tweens::KillTarget(panel->transform());
      panel->transform().SetLocalScale(glm::vec3(0.f));
    }
  }
}

void UIModule::OnStartLevelButtonClicked() {
  // The menu's visibility is tested as well as the button, so a press that arrives once the menu
  // is hidden starts nothing.
  if (!IsVisible(UIElementType::MainMenu) || !Interactable(startLevelButton)) return;
  if (!Accepted(StartLevelButtonClicked, startLevelButton)) return;
  // Gallery and shop are locked too, as they would open another menu over a level that is
  // starting.
  SetInteractable(startLevelButton, false);
  SetInteractable(galleryButton, false);
  SetInteractable(shopButton, false);
  PlayClick(Click::Positive);
}

void UIModule::OnGalleryButtonClicked() {
  if (!IsVisible(UIElementType::MainMenu)) return;
  // Without a gallery the main menu stays: hiding it would leave the player with no screen.
  if (Element(UIElementType::GalleryMenu) == nullptr) {
    Refuse(galleryButton);
    return;
  }
  Hide(UIElementType::MainMenu, kToggle);
  Show(UIElementType::GalleryMenu, kToggle, kMenuSwitchDelay);
  PlayClick(Click::Neutral);
}

void UIModule::OnShopButtonClicked() {
  if (!IsVisible(UIElementType::MainMenu)) return;
  // Three cases in order: a named shop scene is faded to, else a registered shop menu replaces the
  // main menu, else the button refuses and the main menu stays.
  const std::string shopScene = ShopSceneName();
  if (!shopScene.empty()) {
    // Read before the fade starts, because the load replaces the active scene and the index of the
    // one left would be lost.
    m_shopPrecedingSceneIndex = engine::World::Current().ActiveScene().buildIndex();
    Hide(UIElementType::MainMenu, DEFAULT_FADE_DURATION);
    StartRoutine(FadeToSceneRoutine(shopScene, DEFAULT_FADE_DURATION));
  } else if (Element(UIElementType::ShopMenu) != nullptr) {
    Hide(UIElementType::MainMenu, kToggle);
    Show(UIElementType::ShopMenu, kToggle, kMenuSwitchDelay);
  } else {
    Refuse(shopButton);
    return;
  }
  PlayClick(Click::Neutral);
}

void UIModule::OnSettingsButtonClicked() {
  // The flag turns at once and the panel follows. A click in the middle of the animation ends the
  // running tween and scales back from the size reached.
  settingsPanelVisible = !settingsPanelVisible;
  if (engine::RectTransform* panel = settingsPanel.Get()) {
    engine::Transform& t = panel->transform();
    engine::Tweens::KillTarget(t);
    // Opening overshoots a little, as a pop; closing must not, or the panel would flip.
    engine::Tweens::Scale(t, settingsPanelVisible ? 1.f : 0.f, kSettingsSeconds)
        .SetEase(settingsPanelVisible ? engine::Ease::OutBack : engine::Ease::OutQuad)
        .SetRealTime();
  }
  PlayClick(Click::Neutral);
}

// Looks the image up once and keeps it in `image`, so that later clicks can tint it directly.
// Without a button `image` is left as it was.
void UIModule::FindAndTintSwitchImage(const engine::Ref<engine::Button>& button, engine::Ref<engine::UiImage>& image,
                                      bool on) {
  const engine::Button* b = button.Get();
  if (b == nullptr) return;
  image.Reset(b->GetComponent<engine::UiImage>());
  Tint(image, on);
}

void UIModule::OnSettingsVibrationClicked() {
  // The haptics setting itself is the state; no copy is kept here that could drift from it.
  const bool on = !engine::Haptics::IsEnabled();
  engine::Haptics::SetEnabled(on);
  Tint(settingsVibrationImage, on);
  PlayClick(on ? Click::Positive : Click::Negative);
}

void UIModule::OnSettingsSoundClicked() {
  AudioModule* sound = Audio();
  if (sound == nullptr) return;
  const bool on = !sound->AudioEnabled();
  sound->SetAudioEnabled(on);
  Tint(settingsSoundImage, on);
  // Played after the switch, so the click goes to the audio module in its new state.
  PlayClick(Click::Positive);
}

// --- Dialog ---------------------------------------------------------------------------------------

void UIModule::ShowDialog(std::string_view label, DialogAction yesButtonAction, DialogAction noButtonAction,
                          float duration) {
  // One set of texts and actions serves all callers: a call while a dialog is open replaces its
  // label and both actions, and the earlier actions are not run.
  SetTextOf(dialogLabel, label);
  dialogYesButtonAction = std::move(yesButtonAction);
  dialogNoButtonAction = std::move(noButtonAction);
  Show(UIElementType::Dialog, duration);
}

void UIModule::OnDialogButtonClicked(bool yesButtonClicked) {
  // Copied, because the action may call ShowDialog, which overwrites the stored actions while this
  // one still runs.
  DialogAction action = yesButtonClicked ? dialogYesButtonAction : dialogNoButtonAction;
  // Hidden before the action runs, so that a dialog opened by the action is not closed by this
  // same click.
  Hide(UIElementType::Dialog, kToggle);
  // An empty action is allowed and makes the button simply close the dialog.
  if (action) action();
  PlayClick(Click::Neutral);
}

}  // namespace nalo
