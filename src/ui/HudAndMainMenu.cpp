/*
 * Runs the buttons, labels, progress bar and dialog of the everyday screens. Create connects the
 * buttons, and from then on clicks arrive in the handler methods. The start, restart and skip
 * handlers first check that their button is live, then offer the click to the module, and only an
 * accepted click locks buttons and plays a sound. The shown hooks unlock them again, and after a
 * skip a timer does so too. Labels, images and panels may be absent; reads then give empty values
 * and writes do nothing.
 */
#include "ui/HudAndMainMenu.h"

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
#include "shop/ShopModule.h"
#include "ui/NextLevelText.h"
#include "ui/ProgressBar.h"
#include "ui/UIButtons.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

constexpr float kToggle = UIElement::DEFAULT_TOGGLE_DURATION;
constexpr float kMenuSwitchDelay = 0.25f;  // the next menu shows once the main menu has faded
constexpr float kSettingsSeconds = 0.25f;
constexpr float kTopButtonsLockSeconds = 2.f;
constexpr float kStageTextsDelay = 1.3f;  // a finished stage stays full on the bar this long
const engine::Color kSwitchOn{1.f, 1.f, 1.f, 1.f};
const engine::Color kSwitchOff{0.785f, 0.785f, 0.785f, 0.785f};

using Click = AudioModule::ButtonState;

// Returns a copy, so the caller's text outlives later writes to the label; a missing label reads
// as empty.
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

// The catalogue may name a separate shop scene (validated against the build's scene list);
// empty: the shop is a menu of the template.
std::string ShopSceneName() {
  const ShopModule* shop = NaloTemplate::Shop();
  return shop != nullptr ? shop->ShopScene() : std::string();
}

}  // namespace

void HudAndMainMenu::Create() {
  // This class is no component itself, so the module stands in as the owner of each click
  // connection.
  const engine::Ref<engine::Component> owner(module);
  buttons::OnClick(startLevelButton, owner, *this, &HudAndMainMenu::OnStartLevelButtonClicked);
  buttons::OnClick(topRestartLevelButton, owner, *this, &HudAndMainMenu::OnTopRestartClicked);
  buttons::OnClick(topSkipLevelButton, owner, *this, &HudAndMainMenu::OnTopSkipClicked);
  buttons::OnClick(settingsButton, owner, *this, &HudAndMainMenu::OnSettingsButtonClicked);
  buttons::OnClick(settingsVibrationButton, owner, *this, &HudAndMainMenu::OnSettingsVibrationClicked);
  // Also keeps the button's image, which the click handler tints later without searching again.
  FindAndTintSwitchImage(settingsVibrationButton, settingsVibrationImage, engine::Haptics::IsEnabled());
  buttons::OnClick(settingsSoundButton, owner, *this, &HudAndMainMenu::OnSettingsSoundClicked);
  AudioModule* audio = module.Audio();
  // Without an audio module the sound switch shows as off, and OnSettingsSoundClicked ignores its
  // clicks.
  FindAndTintSwitchImage(settingsSoundButton, settingsSoundImage, audio != nullptr && audio->AudioEnabled());
  buttons::OnClick(galleryButton, owner, *this, &HudAndMainMenu::OnGalleryButtonClicked);
  buttons::OnClick(shopButton, owner, *this, &HudAndMainMenu::OnShopButtonClicked);
  // The next-unlock panel's equip button joins here, with that panel.
  buttons::OnClick(dialogNoButton, owner, *this, &HudAndMainMenu::OnDialogNoClicked);
  buttons::OnClick(dialogYesButton, owner, *this, &HudAndMainMenu::OnDialogYesClicked);
}

// --- Labels and positions -------------------------------------------------------------------------

std::string HudAndMainMenu::TopCurrentLevelLabel() const { return TextOf(topCurrentLevelText); }
void HudAndMainMenu::SetTopCurrentLevelLabel(std::string_view text) { SetTextOf(topCurrentLevelText, text); }
std::string HudAndMainMenu::CalloutLabel() const { return TextOf(calloutText); }
void HudAndMainMenu::SetCalloutLabel(std::string_view text) { SetTextOf(calloutText, text); }
std::string HudAndMainMenu::SwipeTutorialLabel() const { return TextOf(swipeTutorialText); }
void HudAndMainMenu::SetSwipeTutorialLabel(std::string_view text) { SetTextOf(swipeTutorialText, text); }
std::string HudAndMainMenu::TapToDoStuffTutorialLabel() const { return TextOf(tapToDoStuffTutorialText); }
void HudAndMainMenu::SetTapToDoStuffTutorialLabel(std::string_view text) { SetTextOf(tapToDoStuffTutorialText, text); }

namespace {

// Each link may be missing (the element, its handler, the rectangle), and a gap gives null, which
// the position methods read as 0 and don't write to.
engine::RectTransform* HandlerRect(const UIElement* element) {
  engine::Component* handler = element != nullptr ? element->NavigationHandler() : nullptr;
  return handler != nullptr ? handler->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

float HudAndMainMenu::SwipeTutorialYPosition() const {
  const engine::RectTransform* rect = HandlerRect(module.Element(UIElementType::SwipeTutorial));
  return rect != nullptr ? rect->anchoredPosition.y : 0.f;
}

void HudAndMainMenu::SetSwipeTutorialYPosition(float y) {
  if (engine::RectTransform* rect = HandlerRect(module.Element(UIElementType::SwipeTutorial))) rect->anchoredPosition.y = y;
}

float HudAndMainMenu::TapToDoStuffTutorialYPosition() const {
  const engine::RectTransform* rect = HandlerRect(module.Element(UIElementType::TapToDoStuffTutorial));
  return rect != nullptr ? rect->anchoredPosition.y : 0.f;
}

void HudAndMainMenu::SetTapToDoStuffTutorialYPosition(float y) {
  if (engine::RectTransform* rect = HandlerRect(module.Element(UIElementType::TapToDoStuffTutorial))) {
    rect->anchoredPosition.y = y;
  }
}

// --- Progress bar ---------------------------------------------------------------------------------

void HudAndMainMenu::ShowProgressSlots(int reached) {
  // The fill takes the count of slots reached, not a fraction: 2 of 5 passes 2.
  if (ProgressBar* fill = progressbarFill.Get()) fill->UpdateProgress(static_cast<float>(reached));
  const int count = static_cast<int>(progressbarSlots.size());
  for (int i = 0; i < count; ++i) {
    engine::UiImage* slot = progressbarSlots[i].Get();
    if (slot == nullptr) continue;
    // With 5 slots and 2 reached, slots 0 and 1 are active, 2 and 3 inactive, and 4 has the bonus
    // look until it is reached too.
    if (i < reached) {
      slot->sprite = progressbarActive;
    } else {
      slot->sprite = i == count - 1 ? progressbarInactiveBonus : progressbarInactive;
    }
  }
}

void HudAndMainMenu::WriteStageTexts(int currentStage) {
  if (engine::Label* current = currentStageText.Get()) current->SetNumber("", currentStage);
  // Widened before adding, so the largest int stage can't overflow.
  if (engine::Label* next = nextStageText.Get()) next->SetNumber("", static_cast<long long>(currentStage) + 1);
}

void HudAndMainMenu::SetProgress(int currentStage, int currentCheckpoint, bool immediately) {
  const int slots = static_cast<int>(progressbarSlots.size());
  // Checkpoints out of range are pulled in: with 5 slots, 7 becomes 5 and -1 becomes 0. From there
  // 0 is the special case: it means either an empty bar at once or a finished stage, as
  // immediately tells.
  const int checkpoint = std::clamp(currentCheckpoint, 0, slots);
  if (checkpoint > 0) {
    ShowProgressSlots(checkpoint);
    WriteStageTexts(currentStage);
  } else if (immediately) {
    ShowProgressSlots(0);
    WriteStageTexts(currentStage);
  } else {
    // The stage numbers are left alone here, so the full bar still stands beside the finished
    // stage's numbers until the routine writes the new ones.
    ShowProgressSlots(slots);
    module.StartRoutine(UpdateHUDStageTextsRoutine(currentStage));
  }
}

engine::StagedRoutine HudAndMainMenu::UpdateHUDStageTextsRoutine(int currentStage) {
  // The stage number is a by-value parameter, so the coroutine keeps its own copy through the
  // wait.
  co_await engine::WaitRealSeconds(kStageTextsDelay);
  WriteStageTexts(currentStage);
  ShowProgressSlots(0);
}

// --- Top buttons ----------------------------------------------------------------------------------

void HudAndMainMenu::OnTopRestartClicked() {
  if (!buttons::Interactable(topRestartLevelButton)) return;
  if (!buttons::Accepted(module.RestartLevelButtonClicked)) return;
  // Both buttons lock, so a restart can't be followed by a skip or a second restart. No timer is
  // started here; OnTopButtonShown unlocks each button when it shows again.
  buttons::SetInteractable(topRestartLevelButton, false);
  buttons::SetInteractable(topSkipLevelButton, false);
  module.PlayClick(Click::Neutral);
}

void HudAndMainMenu::OnTopSkipClicked() {
  if (!buttons::Interactable(topSkipLevelButton)) return;
  if (!buttons::Accepted(module.SkipLevelButtonClicked)) return;
  buttons::SetInteractable(topSkipLevelButton, false);
  buttons::SetInteractable(topRestartLevelButton, false);
  // Unlike a restart, a skip unlocks both buttons by itself after 2 seconds, even if neither is
  // shown anew.
  module.StartRoutine(ReEnableTopButtonsRoutine());
  module.PlayClick(Click::Positive);
}

void HudAndMainMenu::OnTopButtonShown(UIElementType topButton) {
  // Anything but TopRestartButton is taken as the skip button, so callers should pass only the two
  // top button types.
  buttons::SetInteractable(topButton == UIElementType::TopRestartButton ? topRestartLevelButton : topSkipLevelButton,
                           true);
}

void HudAndMainMenu::LockTopButtons() {
  buttons::SetInteractable(topRestartLevelButton, false);
  buttons::SetInteractable(topSkipLevelButton, false);
}

void HudAndMainMenu::LockAndHideTopButtons() {
  // An unassigned button means its element is not asked to hide either.
  if (topRestartLevelButton) {
    buttons::SetInteractable(topRestartLevelButton, false);
    module.Hide(UIElementType::TopRestartButton, kToggle);
  }
  if (topSkipLevelButton) {
    buttons::SetInteractable(topSkipLevelButton, false);
    module.Hide(UIElementType::TopSkipLevelButton, kToggle);
  }
}

void HudAndMainMenu::SwitchOffTopButtons() {
  // The list holds pointers, as a list of the references themselves would copy them.
  for (const engine::Ref<engine::Button>* button : {&topRestartLevelButton, &topSkipLevelButton}) {
    if (engine::Button* b = button->Get()) b->gameObject().SetActive(false);
  }
}

engine::StagedRoutine HudAndMainMenu::ReEnableTopButtonsRoutine() {
  co_await engine::WaitRealSeconds(kTopButtonsLockSeconds);
  buttons::SetInteractable(topRestartLevelButton, true);
  buttons::SetInteractable(topSkipLevelButton, true);
}

// --- Main menu ------------------------------------------------------------------------------------

void HudAndMainMenu::OnMainMenuShown() {
  NextLevelText::Refresh();
  buttons::SetInteractable(startLevelButton, true);
  buttons::SetInteractable(galleryButton, true);
  buttons::SetInteractable(shopButton, true);
  if (settingsButton) {
    // The menu comes up with its settings closed, whatever their state was when it went away.
    settingsPanelVisible = false;
    if (engine::RectTransform* panel = settingsPanel.Get()) {
      // A scaling still in progress would go on writing after the reset and bring the panel back,
      // so it is ended first.
      engine::Tweens::KillTarget(panel->transform());
      panel->transform().SetLocalScale(glm::vec3(0.f));
    }
  }
}

void HudAndMainMenu::OnStartLevelButtonClicked() {
  if (!module.IsVisible(UIElementType::MainMenu) || !buttons::Interactable(startLevelButton)) return;
  if (!buttons::Accepted(module.StartLevelButtonClicked)) return;
  // One accepted start locks the gallery and shop buttons along with its own; OnMainMenuShown
  // unlocks all three.
  buttons::SetInteractable(startLevelButton, false);
  buttons::SetInteractable(galleryButton, false);
  buttons::SetInteractable(shopButton, false);
  module.PlayClick(Click::Positive);
}

void HudAndMainMenu::OnGalleryButtonClicked() {
  if (!module.IsVisible(UIElementType::MainMenu)) return;
  // Without a gallery the main menu stays: hiding it would leave the player with no screen.
  if (module.Element(UIElementType::GalleryMenu) == nullptr) {
    buttons::Refuse(galleryButton);
    return;
  }
  module.Hide(UIElementType::MainMenu, kToggle);
  module.Show(UIElementType::GalleryMenu, kToggle, kMenuSwitchDelay);
  module.PlayClick(Click::Neutral);
}

void HudAndMainMenu::OnShopButtonClicked() {
  if (!module.IsVisible(UIElementType::MainMenu)) return;
  // Three cases: a named shop scene is faded to, else a shop menu in this interface is shown, else
  // the click is refused and the main menu stays.
  const std::string shopScene = ShopSceneName();
  if (!shopScene.empty()) {
    // Read while this scene is still the active one; after the fade the index would be the shop's.
    m_shopPrecedingSceneIndex = engine::World::Current().activeScene().buildIndex();
    module.Hide(UIElementType::MainMenu, UIElement::DEFAULT_FADE_DURATION);
    module.StartRoutine(module.FadeToSceneRoutine(shopScene, UIElement::DEFAULT_FADE_DURATION));
  } else if (module.Element(UIElementType::ShopMenu) != nullptr) {
    module.Hide(UIElementType::MainMenu, kToggle);
    module.Show(UIElementType::ShopMenu, kToggle, kMenuSwitchDelay);
  } else {
    buttons::Refuse(shopButton);
    return;
  }
  module.PlayClick(Click::Neutral);
}

void HudAndMainMenu::OnSettingsButtonClicked() {
  settingsPanelVisible = !settingsPanelVisible;
  if (engine::RectTransform* panel = settingsPanel.Get()) {
    engine::Transform& t = panel->transform();
    // A quick second click turns the panel round from its current size; without this two scalings
    // would work against each other.
    engine::Tweens::KillTarget(t);
    // Opening overshoots a little, as a pop; closing must not, or the panel would flip.
    engine::Tweens::Scale(t, settingsPanelVisible ? 1.f : 0.f, kSettingsSeconds)
        .SetEase(settingsPanelVisible ? engine::Ease::OutBack : engine::Ease::OutQuad)
        .SetRealTime();
  }
  module.PlayClick(Click::Neutral);
}

void HudAndMainMenu::FindAndTintSwitchImage(const engine::Ref<engine::Button>& button, engine::Ref<engine::UiImage>& image,
                                      bool on) {
  const engine::Button* b = button.Get();
  if (b == nullptr) return;
  image.Reset(b->GetComponent<engine::UiImage>());
  Tint(image, on);
}

void HudAndMainMenu::OnSettingsVibrationClicked() {
  const bool on = !engine::Haptics::IsEnabled();
  engine::Haptics::SetEnabled(on);
  Tint(settingsVibrationImage, on);
  module.PlayClick(on ? Click::Positive : Click::Negative);
}

void HudAndMainMenu::OnSettingsSoundClicked() {
  AudioModule* sound = module.Audio();
  if (sound == nullptr) return;
  const bool on = !sound->AudioEnabled();
  // Changed before the click sound is requested, so the request falls under the new setting.
  sound->SetAudioEnabled(on);
  Tint(settingsSoundImage, on);
  module.PlayClick(Click::Positive);
}

// --- Dialog ---------------------------------------------------------------------------------------

void HudAndMainMenu::ShowDialog(std::string_view label, DialogAction yesButtonAction, DialogAction noButtonAction,
                          float duration) {
  SetTextOf(dialogLabel, label);
  // Replaces the actions of a dialog already open; those of the earlier question are dropped
  // without being run.
  dialogYesButtonAction = std::move(yesButtonAction);
  dialogNoButtonAction = std::move(noButtonAction);
  module.Show(UIElementType::Dialog, duration);
}

void HudAndMainMenu::OnDialogNoClicked() {
  if (module.IsVisible(UIElementType::Dialog)) OnDialogButtonClicked(false);
}

void HudAndMainMenu::OnDialogYesClicked() {
  if (module.IsVisible(UIElementType::Dialog)) OnDialogButtonClicked(true);
}

void HudAndMainMenu::ForgetDialogActions() {
  // Also frees whatever the actions captured, which would otherwise stay alive until the next
  // dialog.
  dialogNoButtonAction = nullptr;
  dialogYesButtonAction = nullptr;
}

void HudAndMainMenu::OnDialogButtonClicked(bool yesButtonClicked) {
  // Copied before hiding, since the hide hook clears both members through ForgetDialogActions. The
  // copy also stays valid when the action itself opens another dialog and so replaces the members
  // while it runs.
  DialogAction action = yesButtonClicked ? dialogYesButtonAction : dialogNoButtonAction;
  module.Hide(UIElementType::Dialog, kToggle);
  // Either action may be empty, and calling an empty std::function throws.
  if (action) action();
  module.PlayClick(Click::Neutral);
}

}  // namespace nalo
