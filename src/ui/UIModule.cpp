#include "ui/UIModule.h"
#include "ui/UIModuleJobs.h"

#include <array>
#include <map>

#include "core/NaloTemplate.h"
#include "engine/haptics/Haptics.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "device/ExtensionFunctions.h"
#include "progression/GalleryModule.h"
#include "services/AnalyticsModule.h"
#include "animation/AnimationSystem.h"
#include "audio/AudioModule.h"
#include "ui/SpawnedCoin.h"
#include "ui/WidgetAnimatedProperties.h"

namespace nalo {

void UIModule::Describe(engine::FieldTable& f) {
  f.Add("fadeOverlay", &UIModule::fadeOverlay)
      .Add("currentStageText", &UIModule::currentStageText)
      .Add("nextStageText", &UIModule::nextStageText)
      .Add("progressbarSlots", &UIModule::progressbarSlots)
      .Add("progressbarInactive", &UIModule::progressbarInactive)
      .Add("progressbarInactiveBonus", &UIModule::progressbarInactiveBonus)
      .Add("progressbarActive", &UIModule::progressbarActive)
      .Add("totalCoinsText", &UIModule::totalCoinsText)
      .Add("totalCoinsTextAnim", &UIModule::totalCoinsTextAnim)
      .Add("collectedCoinsScaleCurve", &UIModule::collectedCoinsScaleCurve)
      .Add("topCurrentLevelText", &UIModule::topCurrentLevelText)
      .Add("topRestartLevelButton", &UIModule::topRestartLevelButton)
      .Add("topSkipLevelButton", &UIModule::topSkipLevelButton)
      .Add("settingsPanel", &UIModule::settingsPanel)
      .Add("startLevelButton", &UIModule::startLevelButton)
      .Add("galleryButton", &UIModule::galleryButton)
      .Add("shopButton", &UIModule::shopButton)
      .Add("settingsButton", &UIModule::settingsButton)
      .Add("settingsVibrationButton", &UIModule::settingsVibrationButton)
      .Add("settingsSoundButton", &UIModule::settingsSoundButton)
      .Add("mainMenuCoinsText", &UIModule::mainMenuCoinsText)
      .Add("swipeTutorialText", &UIModule::swipeTutorialText)
      .Add("tapToDoStuffTutorialText", &UIModule::tapToDoStuffTutorialText)
      .Add("levelFailedRestartOnlyModeAnim", &UIModule::levelFailedRestartOnlyModeAnim)
      .Add("levelFailedAllowSkipModeAnim", &UIModule::levelFailedAllowSkipModeAnim)
      .Add("levelFailedRestartButton", &UIModule::levelFailedRestartButton)
      .Add("levelFailedRestartButtonRewarded", &UIModule::levelFailedRestartButtonRewarded)
      .Add("levelFailedContinueButton", &UIModule::levelFailedContinueButton)
      .Add("levelFailedCountdown", &UIModule::levelFailedCountdown)
      .Add("levelFailedCountdownOutline", &UIModule::levelFailedCountdownOutline)
      .Add("levelCompletedRestartButton", &UIModule::levelCompletedRestartButton)
      .Add("levelCompletedNextLevelButton", &UIModule::levelCompletedNextLevelButton)
      .Add("levelCompletedText", &UIModule::levelCompletedText)
      .Add("bonusLevelRewardV1", &UIModule::bonusLevelRewardV1)
      .Add("bonusLevelRewardV2", &UIModule::bonusLevelRewardV2)
      .Add("bonusLevelRewardV1Amount", &UIModule::bonusLevelRewardV1Amount)
      .Add("bonusLevelRewardV2Amount", &UIModule::bonusLevelRewardV2Amount)
      .Add("bonusLevelRewardV2ClaimText", &UIModule::bonusLevelRewardV2ClaimText)
      .Add("bonusLevelRewardV1AdButton", &UIModule::bonusLevelRewardV1AdButton)
      .Add("bonusLevelRewardV2AdButton", &UIModule::bonusLevelRewardV2AdButton)
      .Add("bonusLevelRewardV1ContinueButton", &UIModule::bonusLevelRewardV1ContinueButton)
      .Add("bonusLevelRewardV2ContinueButton", &UIModule::bonusLevelRewardV2ContinueButton)
      .Add("bonusLevelRewardBarStick", &UIModule::bonusLevelRewardBarStick)
      .Add("bonusLevelRewardBarStickAngles", &UIModule::bonusLevelRewardBarStickAngles)
      .Add("dialogLabel", &UIModule::dialogLabel)
      .Add("dialogNoButton", &UIModule::dialogNoButton)
      .Add("dialogYesButton", &UIModule::dialogYesButton)
      .Add("spawnedCoinTemplate", &UIModule::spawnedCoinTemplate)
      .Add("spawnedCoinParent", &UIModule::spawnedCoinParent)
      .Add("uiElements", &UIModule::uiElements)
      .Add("calloutText", &UIModule::calloutText)
      .Add("celebrationParticles", &UIModule::celebrationParticles)
      .Add("celebrationParticlesRoot", &UIModule::celebrationParticlesRoot);
}

UIModule::UIModule() {
  activeSpawnedCoins.reserve(16);
  uiElementsDictionary.reserve(16);
}

AudioModule* UIModule::Audio() const { return audio.Get(); }

void UIModule::OnCreate() {
  audio.Reset(NaloTemplate::Audio());
  RegisterWidgetAnimatedProperties();
  BuildRegistry();
  CreateCoinPool();
  WireButtons();
  if (engine::GameObject* root = celebrationParticlesRoot.Get()) {
    if (auto* camera = root->GetComponent<engine::Camera>()) camera->SetRenderType(engine::CameraRenderType::Overlay);
  }
  displayedTotalCoins = -1;
}

void UIModule::BuildRegistry() {
  // Entries without a handler leave the list: the last entry takes their place.
  for (size_t i = 0; i < uiElements.size();) {
    if (uiElements[i].NavigationHandler() == nullptr) {
      uiElements[i] = std::move(uiElements.back());
      uiElements.pop_back();
    } else {
      ++i;
    }
  }
  // The list no longer changes, so pointers into it stay valid for the module's life.
  std::map<engine::Canvas*, std::vector<UIElement*>> byCanvas;
  std::vector<engine::Canvas*> canvasOrder;
  for (UIElement& element : uiElements) {
    if (engine::Canvas* canvas = FindRootCanvasOf(*element.NavigationHandler())) {
      auto [it, added] = byCanvas.try_emplace(canvas);
      if (added) {
        it->second.reserve(2);
        canvasOrder.push_back(canvas);
      }
      it->second.push_back(&element);
    }
    uiElementsDictionary[element.Type()] = &element;
  }
  for (engine::Canvas* canvas : canvasOrder) {
    auto holder = std::make_shared<UIElementCanvas>(canvas, byCanvas[canvas]);
    for (UIElement* element : holder->UIElements()) element->Initialize(holder);
  }
}

engine::Canvas* UIModule::FindRootCanvasOf(const engine::Component& component) {
  engine::Canvas* found = component.gameObject().GetComponent<engine::Canvas>();
  for (engine::Transform* t = component.transform().parent(); t != nullptr; t = t->parent()) {
    if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) found = canvas;
  }
  return found;
}

const UIElement* UIModule::Element(UIElementType target) const {
  auto it = uiElementsDictionary.find(target);
  return it == uiElementsDictionary.end() ? nullptr : it->second;
}

void UIModule::Show(UIElementType target, float duration, float delay, float autoHideInSeconds) {
  if (delay > 0) {
    AnimationSystem<UIElementSetVisibilityJob>::NewAnimation().Initialize(target, true, delay, duration,
                                                                          autoHideInSeconds);
    return;
  }
  auto it = uiElementsDictionary.find(target);
  if (it == uiElementsDictionary.end()) return;
  it->second->Show(duration);
  RunShowHook(target);
  if (autoHideInSeconds > 0) Hide(target, duration, autoHideInSeconds);
  if (OnUIElementShown) OnUIElementShown(target);
}

void UIModule::Hide(UIElementType target, float duration, float delay) {
  if (delay > 0) {
    AnimationSystem<UIElementSetVisibilityJob>::NewAnimation().Initialize(target, false, delay, duration, 0);
    return;
  }
  auto it = uiElementsDictionary.find(target);
  if (it == uiElementsDictionary.end() || !it->second->IsVisible()) return;
  it->second->Hide(duration);
  RunHideHook(target);
}

bool UIModule::IsVisible(UIElementType target) const {
  const UIElement* element = Element(target);
  return element != nullptr && element->IsVisible();
}

void UIModule::HideAllHUDElements(float duration) { HideGroup(UIElement::UI_HUD_ELEMENTS, duration); }
void UIModule::HideAllTutorials(float duration) { HideGroup(UIElement::UI_TUTORIALS, duration); }
void UIModule::HideAllMenus(float duration) { HideGroup(UIElement::UI_MENUS, duration); }

void UIModule::HideAllUIElements(float duration) {
  HideAllHUDElements(duration);
  HideAllTutorials(duration);
  HideAllMenus(duration);
}

void UIModule::RunShowHook(UIElementType target) {
  switch (target) {
    case UIElementType::MainMenu:
      OnMainMenuShown();
      break;
    case UIElementType::ShopMenu:
    case UIElementType::GalleryMenu: {
      const GalleryModule* gallery = NaloTemplate::Gallery();
      const int level = gallery != nullptr ? gallery->ActiveLevelIndex() : 0;
      const std::array parameters{
          AnalyticsModule::Parameter("menu", target == UIElementType::ShopMenu ? "shop" : "gallery")};
      if (AnalyticsModule* analytics = NaloTemplate::Analytics()) analytics->CustomEvent("open_menu", level, parameters);
      break;
    }
    case UIElementType::LevelFailedMenu:
      OnLevelFailedShown();
      break;
    case UIElementType::LevelCompletedMenu:
      OnLevelCompletedShown();
      break;
    case UIElementType::BonusLevelRewardMenu:
      OnBonusLevelRewardShown();
      break;
    case UIElementType::TopRestartButton:
      SetInteractable(topRestartLevelButton, true);
      break;
    case UIElementType::TopSkipLevelButton:
      SetInteractable(topSkipLevelButton, true);
      break;
    default:
      break;
  }
}

void UIModule::RunHideHook(UIElementType target) {
  switch (target) {
    case UIElementType::LevelFailedMenu:
      StopLevelFailedCountdown();
      break;
    case UIElementType::Dialog:
      dialogNoButtonAction = nullptr;
      dialogYesButtonAction = nullptr;
      break;
    default:
      break;
  }
}

bool UIModule::Accepted(const ButtonClickDelegate& callback, const engine::Ref<engine::Button>& pressed) {
  if (callback && callback()) return true;
  Refuse(pressed);
  return false;
}

void UIModule::SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

bool UIModule::Interactable(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b != nullptr && b->IsInteractable();
}

void UIModule::Refuse(const engine::Ref<engine::Button>& button) {
  if (engine::Button* b = button.Get()) ExtensionFunctions::ButtonNotFunctionalFeedback(*b);
}

void UIModule::PlayClick(AudioModule::ButtonState state) const {
  if (AudioModule* sound = Audio()) sound->PlayButtonClickAudio(state);
}

void UIModule::OnClick(const engine::Ref<engine::Button>& button, void (UIModule::*handler)()) {
  engine::Button* b = button.Get();
  if (b == nullptr) return;
  b->onClick.Add([self = engine::Ref<UIModule>(this), handler] {
    if (UIModule* module = self.Get()) (module->*handler)();
  });
}

void UIModule::OnPointerDown(const engine::Ref<engine::Button>& button, void (UIModule::*handler)()) {
  engine::Button* b = button.Get();
  if (b == nullptr) return;
  b->onPointerDown.Add([self = engine::Ref<UIModule>(this), handler] {
    if (UIModule* module = self.Get()) (module->*handler)();
  });
}

void UIModule::StopLevelFailedCountdown() {
  if (levelFailedAdvancedRoutine.IsRunning()) StopRoutine(levelFailedAdvancedRoutine);
  levelFailedAdvancedRoutine = {};
}

void UIModule::WireButtons() {
  OnClick(startLevelButton, &UIModule::OnStartLevelButtonClicked);
  OnClick(levelFailedRestartButton, &UIModule::OnLevelFailedRestartClicked);
  OnClick(levelFailedRestartButtonRewarded, &UIModule::OnLevelFailedRestartRewardedClicked);
  OnClick(levelFailedContinueButton, &UIModule::OnLevelFailedContinueClicked);
  OnClick(topRestartLevelButton, &UIModule::OnTopRestartClicked);
  OnClick(topSkipLevelButton, &UIModule::OnTopSkipClicked);
  OnClick(levelCompletedRestartButton, &UIModule::OnLevelCompletedRestartClicked);
  OnClick(levelCompletedNextLevelButton, &UIModule::OnLevelCompletedNextLevelClicked);
  OnClick(settingsButton, &UIModule::OnSettingsButtonClicked);
  OnClick(settingsVibrationButton, &UIModule::OnSettingsVibrationClicked);
  FindAndTintSwitchImage(settingsVibrationButton, settingsVibrationImage, engine::Haptics::IsEnabled());
  OnClick(settingsSoundButton, &UIModule::OnSettingsSoundClicked);
  FindAndTintSwitchImage(settingsSoundButton, settingsSoundImage, audio && audio->AudioEnabled());
  OnClick(galleryButton, &UIModule::OnGalleryButtonClicked);
  OnClick(shopButton, &UIModule::OnShopButtonClicked);
  // The next-unlock panel's equip button joins here, with that panel.
  OnClick(dialogNoButton, &UIModule::OnDialogNoClicked);
  OnClick(dialogYesButton, &UIModule::OnDialogYesClicked);
  OnClick(bonusLevelRewardV1ContinueButton, &UIModule::OnBonusV1ContinueClicked);
  OnClick(bonusLevelRewardV2ContinueButton, &UIModule::OnBonusV2ContinueClicked);
  if (engine::Button* adButton = bonusLevelRewardV1AdButton.Get()) {
    // The stick stops at the touch-down, not at the release.
    OnPointerDown(bonusLevelRewardV1AdButton, &UIModule::OnBonusV1AdPressed);
    bonusLevelRewardV1AdDummyButton.Reset(adButton->GetComponent<engine::Button>());
  }
  OnClick(bonusLevelRewardV2AdButton, &UIModule::OnBonusV2AdClicked);
}

void UIModule::UIElementSetVisibilityJob::Initialize(UIElementType elementType, bool show, float delay,
                                                     float toggleDuration, float autoHide) {
  type = elementType;
  shouldShow = show;
  t = delay;
  duration = toggleDuration;
  autoHideInSeconds = autoHide;
}

bool UIModule::UIElementSetVisibilityJob::Execute(float deltaTime) {
  t -= deltaTime;
  if (t > 0) return true;
  if (UIModule* ui = NaloTemplate::UI()) {
    if (shouldShow) {
      ui->Show(type, duration, 0, autoHideInSeconds);
    } else {
      ui->Hide(type, duration, 0);
    }
  }
  return false;
}

}  // namespace nalo
