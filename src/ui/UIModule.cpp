/*
 * Keeps the registry of interface elements and is the one place through which they are shown and
 * hidden by type. At creation it groups the elements by outermost canvas and starts the grouped
 * ones hidden, then sets up its parts. A Show or Hide with a delay becomes a job that calls the
 * same method again without one; an immediate call looks the type up, changes the element and then
 * runs the hook for that type. The hooks pass the event on to the menus' own code, the shop, the
 * gallery and analytics.
 */
#include "ui/UIModule.h"

#include <array>
#include <map>

#include "core/NaloTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "progression/GalleryModule.h"
#include "services/AnalyticsModule.h"
#include "shop/ShopModule.h"
#include "animation/AnimationSystem.h"
#include "animation/IAnimationJob.h"
#include "ui/ProgressBar.h"
#include "ui/SpawnedCoin.h"
#include "ui/WidgetAnimatedProperties.h"

namespace nalo {

namespace {

// A delayed show or hide of an element, in real time; it can never be stopped.
class UIElementSetVisibilityJob final : public IAnimationJob {
 public:
  // The delay comes before the toggle duration here, the reverse of the order in UIModule::Show
  // and Hide.
  void Initialize(UIElementType elementType, bool show, float delay, float toggleDuration, float autoHide) {
    type = elementType;
    shouldShow = show;
    t = delay;
    duration = toggleDuration;
    autoHideInSeconds = autoHide;
  }

  bool Execute(float deltaTime) override {
    t -= deltaTime;
    if (t > 0) return true;
    // The module is looked up when the delay ends, not when the job is queued, so a job that
    // outlasts it does nothing.
    if (UIModule* ui = NaloTemplate::UI()) {
      if (shouldShow) {
        // The delay passed on is 0, which makes Show act now instead of queueing another job.
        ui->Show(type, duration, 0, autoHideInSeconds);
      } else {
        ui->Hide(type, duration, 0);
      }
    }
    return false;
  }

  // No object matches, so an opposite call does not cancel the job: after a Show with a delay of 2
  // seconds, an immediate Hide still leaves the element to appear when the 2 seconds are up.
  [[nodiscard]] bool CheckAnimatedObject(const engine::Object*) const override { return false; }
  // The job holds a type rather than a reference to an object, so nothing it depends on can go
  // away.
  [[nodiscard]] bool IsValid() const override { return true; }
  void Clear() override {}

 private:
  UIElementType type = UIElementType::TotalCoinsText;
  bool shouldShow = false;
  float duration = 0;
  float autoHideInSeconds = 0;
  float t = 0;
};

}  // namespace

// The strings are the keys that interface data uses for these members; renaming one detaches the
// data written under the old key.
void UIModule::Describe(engine::FieldTable& f) {
  f.Add("fadeOverlay", Stored(&UIModule::fadeOverlay))
      .Add("currentStageText", Stored(&UIModule::currentStageText))
      .Add("nextStageText", Stored(&UIModule::nextStageText))
      .Add("progressbarSlots", Stored(&UIModule::progressbarSlots))
      .Add("progressbarInactive", Stored(&UIModule::progressbarInactive))
      .Add("progressbarInactiveBonus", Stored(&UIModule::progressbarInactiveBonus))
      .Add("progressbarActive", Stored(&UIModule::progressbarActive))
      .Add("progressbarFill", Stored(&UIModule::progressbarFill))
      .Add("totalCoinsText", Stored(&UIModule::totalCoinsText))
      .Add("totalCoinsTextAnim", Stored(&UIModule::totalCoinsTextAnim))
      .Add("collectedCoinsScaleCurve", Stored(&UIModule::collectedCoinsScaleCurve))
      .Add("topCurrentLevelText", Stored(&UIModule::topCurrentLevelText))
      .Add("topRestartLevelButton", Stored(&UIModule::topRestartLevelButton))
      .Add("topSkipLevelButton", Stored(&UIModule::topSkipLevelButton))
      .Add("settingsPanel", Stored(&UIModule::settingsPanel))
      .Add("startLevelButton", Stored(&UIModule::startLevelButton))
      .Add("galleryButton", Stored(&UIModule::galleryButton))
      .Add("shopButton", Stored(&UIModule::shopButton))
      .Add("settingsButton", Stored(&UIModule::settingsButton))
      .Add("settingsVibrationButton", Stored(&UIModule::settingsVibrationButton))
      .Add("settingsSoundButton", Stored(&UIModule::settingsSoundButton))
      .Add("mainMenuCoinsText", Stored(&UIModule::mainMenuCoinsText))
      .Add("swipeTutorialText", Stored(&UIModule::swipeTutorialText))
      .Add("tapToDoStuffTutorialText", Stored(&UIModule::tapToDoStuffTutorialText))
      .Add("levelFailedRestartOnlyModeAnim", Stored(&UIModule::levelFailedRestartOnlyModeAnim))
      .Add("levelFailedAllowSkipModeAnim", Stored(&UIModule::levelFailedAllowSkipModeAnim))
      .Add("levelFailedRestartButton", Stored(&UIModule::levelFailedRestartButton))
      .Add("levelFailedRestartButtonRewarded", Stored(&UIModule::levelFailedRestartButtonRewarded))
      .Add("levelFailedContinueButton", Stored(&UIModule::levelFailedContinueButton))
      .Add("levelFailedCountdown", Stored(&UIModule::levelFailedCountdown))
      .Add("levelFailedCountdownOutline", Stored(&UIModule::levelFailedCountdownOutline))
      .Add("levelCompletedRestartButton", Stored(&UIModule::levelCompletedRestartButton))
      .Add("levelCompletedNextLevelButton", Stored(&UIModule::levelCompletedNextLevelButton))
      .Add("levelCompletedText", Stored(&UIModule::levelCompletedText))
      .Add("bonusLevelRewardV1", Stored(&UIModule::bonusLevelRewardV1))
      .Add("bonusLevelRewardV2", Stored(&UIModule::bonusLevelRewardV2))
      .Add("bonusLevelRewardV1Amount", Stored(&UIModule::bonusLevelRewardV1Amount))
      .Add("bonusLevelRewardV2Amount", Stored(&UIModule::bonusLevelRewardV2Amount))
      .Add("bonusLevelRewardV2ClaimText", Stored(&UIModule::bonusLevelRewardV2ClaimText))
      .Add("bonusLevelRewardV1AdButton", Stored(&UIModule::bonusLevelRewardV1AdButton))
      .Add("bonusLevelRewardV2AdButton", Stored(&UIModule::bonusLevelRewardV2AdButton))
      .Add("bonusLevelRewardV1ContinueButton", Stored(&UIModule::bonusLevelRewardV1ContinueButton))
      .Add("bonusLevelRewardV2ContinueButton", Stored(&UIModule::bonusLevelRewardV2ContinueButton))
      .Add("bonusLevelRewardBarStick", Stored(&UIModule::bonusLevelRewardBarStick))
      .Add("bonusLevelRewardBarStickAngles", Stored(&UIModule::bonusLevelRewardBarStickAngles))
      .Add("dialogLabel", Stored(&UIModule::dialogLabel))
      .Add("dialogNoButton", Stored(&UIModule::dialogNoButton))
      .Add("dialogYesButton", Stored(&UIModule::dialogYesButton))
      .Add("spawnedCoinTemplate", Stored(&UIModule::spawnedCoinTemplate))
      .Add("spawnedCoinParent", Stored(&UIModule::spawnedCoinParent))
      .Add("uiElements", &UIModule::uiElements)
      .Add("calloutText", Stored(&UIModule::calloutText))
      .Add("celebrationParticles", Stored(&UIModule::celebrationParticles))
      .Add("celebrationParticlesRoot", Stored(&UIModule::celebrationParticlesRoot));
}

// The parts are base classes and are built before the module's own members, so their constructors
// may keep the reference but must not use the module through it yet.
UIModule::UIModule()
    : CoinCounter(*this), HudAndMainMenu(*this), LevelEndMenus(*this), SceneFader(*this) {
  uiElementsDictionary.reserve(16);
}

AudioModule* UIModule::Audio() const { return audio.Get(); }

void UIModule::OnCreate() {
  audio.Reset(NaloTemplate::Audio());
  RegisterWidgetAnimatedProperties();
  // The registry is built before the parts' Create calls, so elements can already be found by type
  // and are in their starting state when those run.
  BuildRegistry();
  ConnectGalleryMenu();
  CoinCounter::Create();
  HudAndMainMenu::Create();
  LevelEndMenus::Create();
  CelebrationEffect::Create();
  AnimationSystem<UIElementSetVisibilityJob>::Prepare();  // a level's end shows its menu with a delay
}

void UIModule::ConnectGalleryMenu() {
  GalleryModule* gallery = NaloTemplate::Gallery();
  if (gallery == nullptr) return;
  // The gallery keeps these callbacks, so they capture a Ref instead of a bare pointer; once the
  // module is gone, the menu counts as not visible and going back does nothing.
  const engine::Ref<UIModule> self(this);
  gallery->SetMenuNavigation({
      .isGalleryMenuVisible = [self] { return self && self->IsVisible(UIElementType::GalleryMenu); },
      .backToMainMenu =
          [self](float duration, float delay) {
            if (!self) return;
            // The delay applies only to the main menu. With a duration of 0.25 and a delay of
            // 0.25, the gallery starts to go at once and the main menu starts to appear 0.25
            // seconds later.
            self->Hide(UIElementType::GalleryMenu, duration);
            self->Show(UIElementType::MainMenu, duration, delay);
          },
  });
}

void UIModule::BuildRegistry() {
  // Entries without a handler leave the list: the last entry takes their place.
  for (size_t i = 0; i < uiElements.size();) {
    if (uiElements[i].NavigationHandler() == nullptr) {
      // The index stays put after this, because the entry moved in has not been checked yet. With
      // A, an empty entry and C, the result is A and C. An empty entry in last place is moved onto
      // itself and then removed.
      uiElements[i] = std::move(uiElements.back());
      uiElements.pop_back();
    } else {
      ++i;
    }
  }
  // The list no longer changes, so pointers into it stay valid for the module's life.
  std::map<engine::Canvas*, std::vector<UIElement*>> byCanvas;
  // The map is ordered by pointer value, which can differ from run to run; this list keeps the
  // canvases in the order the elements first mention them.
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
    // When two entries share a type, the later one replaces the earlier in the lookup, so Show and
    // Hide reach only the later one.
    uiElementsDictionary[element.Type()] = &element;
  }
  for (engine::Canvas* canvas : canvasOrder) {
    auto holder = std::make_shared<UIElementCanvas>(canvas, byCanvas[canvas]);
    // The elements share ownership of the holder, while the holder points back with raw pointers,
    // so there is no ownership cycle. This hides the elements directly and not through
    // UIModule::Hide, so no hide hook runs during creation.
    for (UIElement* element : holder->UIElements()) element->Initialize(holder);
  }
}

engine::Canvas* UIModule::FindRootCanvasOf(const engine::Component& component) {
  engine::Canvas* found = component.gameObject().GetComponent<engine::Canvas>();
  // The walk goes on to the root and each canvas met replaces the one before, so the outermost
  // wins. For a menu with its own canvas inside a screen canvas, the result is the screen canvas;
  // with no canvas at all it is null.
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
    // The whole request is stored, and the type is looked up only when the delay ends.
    AnimationSystem<UIElementSetVisibilityJob>::NewAnimation().Initialize(target, true, delay, duration,
                                                                          autoHideInSeconds);
    return;
  }
  auto it = uiElementsDictionary.find(target);
  // A type with no registered element gets no hook and no event.
  if (it == uiElementsDictionary.end()) return;
  it->second->Show(duration);
  // Runs even if the element was already visible, unlike the hook in Hide. It comes before
  // OnUIElementShown, so listeners are told after the menu's own code has run.
  RunShowHook(target);
  // The time counts from the start of the show, not from the end of its transition: with a
  // duration of 0.25 and an auto-hide of 2, the hide starts 2 seconds from now. A second Show does
  // not push back a hide that is already queued.
  if (autoHideInSeconds > 0) Hide(target, duration, autoHideInSeconds);
  if (OnUIElementShown) OnUIElementShown(target);
}

void UIModule::Hide(UIElementType target, float duration, float delay) {
  if (delay > 0) {
    AnimationSystem<UIElementSetVisibilityJob>::NewAnimation().Initialize(target, false, delay, duration, 0);
    return;
  }
  auto it = uiElementsDictionary.find(target);
  // Visibility is tested when the hide takes effect, so a delayed hide whose element has gone in
  // the meantime ends here and the hook does not run twice.
  if (it == uiElementsDictionary.end() || !it->second->IsVisible()) return;
  it->second->Hide(duration);
  // Runs as the hide begins; the element may still be fading out on screen.
  RunHideHook(target);
}

bool UIModule::IsVisible(UIElementType target) const {
  const UIElement* element = Element(target);
  return element != nullptr && element->IsVisible();
}

void UIModule::HideAllHUDElements(float duration) { HideGroup(UIElement::UI_HUD_ELEMENTS, duration); }
void UIModule::HideAllTutorials(float duration) { HideGroup(UIElement::UI_TUTORIALS, duration); }
void UIModule::HideAllMenus(float duration) { HideGroup(UIElement::UI_MENUS, duration); }

// Between them the three groups hold every UIElementType value. A new type has to join one of
// them, or this call will leave it showing.
void UIModule::HideAllUIElements(float duration) {
  HideAllHUDElements(duration);
  HideAllTutorials(duration);
  HideAllMenus(duration);
}

void UIModule::RunShowHook(UIElementType target) {
  switch (target) {
    case UIElementType::MainMenu:
      HudAndMainMenu::OnMainMenuShown();
      break;
    case UIElementType::ShopMenu:
    case UIElementType::GalleryMenu: {
      const GalleryModule* gallery = NaloTemplate::Gallery();
      // The event carries the gallery's active level, or 0 when there is no gallery module.
      const int level = gallery != nullptr ? gallery->ActiveLevelIndex() : 0;
      const std::array parameters{
          AnalyticsModule::Parameter("menu", target == UIElementType::ShopMenu ? "shop" : "gallery")};
      // Sent before the shop or gallery is told that it is opening, so the level reported is the
      // one from before their code runs.
      if (AnalyticsModule* analytics = NaloTemplate::Analytics()) analytics->CustomEvent("open_menu", level, parameters);
      if (target == UIElementType::ShopMenu) {
        if (ShopModule* shop = NaloTemplate::Shop()) shop->OnShopOpening();
      }
      if (target == UIElementType::GalleryMenu) {
        if (GalleryModule* galleryMenu = NaloTemplate::Gallery()) galleryMenu->OnGalleryOpening();
      }
      break;
    }
    case UIElementType::LevelFailedMenu:
      LevelEndMenus::OnLevelFailedShown();
      break;
    case UIElementType::LevelCompletedMenu:
      LevelEndMenus::OnLevelCompletedShown();
      break;
    case UIElementType::BonusLevelRewardMenu:
      LevelEndMenus::OnBonusLevelRewardShown();
      break;
    case UIElementType::TopRestartButton:
    case UIElementType::TopSkipLevelButton:
      // Both buttons share one handler, so it is told which of them was shown.
      HudAndMainMenu::OnTopButtonShown(target);
      break;
    default:
      break;
  }
}

void UIModule::RunHideHook(UIElementType target) {
  switch (target) {
    case UIElementType::LevelFailedMenu:
      // Tied to the hide itself, so the countdown stops whichever way the menu is closed,
      // including by HideAllMenus if that goes through Hide.
      LevelEndMenus::StopLevelFailedCountdown();
      break;
    case UIElementType::Dialog:
      HudAndMainMenu::ForgetDialogActions();
      break;
    case UIElementType::ShopMenu:
      // Pairs with OnShopOpening in the show hook. A shop shown twice in a row gets two openings
      // but one closing.
      if (ShopModule* shop = NaloTemplate::Shop()) shop->OnShopClosing();
      break;
    default:
      break;
  }
}

void UIModule::PlayClick(AudioModule::ButtonState state) const {
  // Without an audio module the click is silent.
  if (AudioModule* sound = Audio()) sound->PlayButtonClickAudio(state);
}

}  // namespace nalo
