#pragma once
// UIModule: the template's interface module (NaloTemplate::UI), on one of the root's module
// objects, kept across scene loads with the canvases it drives. It owns every UIElement, keeps
// them in a registry by UIElementType and shows and hides them at once, with a fade, after a
// delay, or for a while:
//
//   ui->Show(UIElementType::MainMenu);                      // a 0.25 s fade
//   ui->Show(UIElementType::CalloutText, -0.25f, 1.f, 2.f); // in 1 s, hidden again 2 s later
//   ui->HideAllMenus(0);
//
// Showing or hiding some elements runs a hook of theirs (a menu re-enables its buttons, the
// shop and gallery hear that they open). Buttons that start, end or restart a level call one of
// four replaceable callbacks, set by the level lifecycle; a callback that returns true accepts
// the click, and only then are the screen's buttons locked and the click sound played.
//
// How the parts fit. The module itself is the core: the element registry, show and hide with
// their delays, auto-hide and hooks, the hide-all groups, the four level callbacks and the
// click sound. What the elements show is driven by five parts, one class each in src/ui:
//   CoinCounter        the displayed coin total, the flying coins and their pool, coin gains
//   HudAndMainMenu     HUD labels, progress bar and top buttons; the main menu and its
//                      settings; the dialog
//   LevelEndMenus      the level-completed, level-failed and bonus reward menus
//   SceneFader         the fade overlay and the fades to a scene
//   CelebrationEffect  the confetti over a completed level
// The registry runs the parts' show and hide hooks, the module's creation runs each part's
// creation step (the buttons are wired there), and the parts' operations are offered under
// the module's own name (the using-declarations below), so callers see one interface. A part
// reaches the core and the other parts through the module it was built with.
//
// The parts are private bases rather than members for the field table's sake: Describe names
// member pointers of the module's class, which a member of a base converts to and a member of
// a member does not. So the data files keep their keys and each part keeps its own fields.
//
// Its creation hook reads the facade: the root publishes the modules before any module's hook
// runs.

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "audio/AudioModule.h"
#include "ui/CelebrationEffect.h"
#include "ui/CoinCounter.h"
#include "ui/HudAndMainMenu.h"
#include "ui/LevelEndMenus.h"
#include "ui/SceneFader.h"
#include "ui/UIElement.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace nalo {

class UIModule : public engine::Component,
                 private CoinCounter,
                 private HudAndMainMenu,
                 private LevelEndMenus,
                 private SceneFader,
                 private CelebrationEffect {
 public:
  static constexpr std::string_view TypeName = "UIModule";
  static constexpr float UI_ELEMENTS_DEFAULT_TOGGLE_DURATION = UIElement::DEFAULT_TOGGLE_DURATION;
  static constexpr float DEFAULT_FADE_DURATION = UIElement::DEFAULT_FADE_DURATION;
  static void Describe(engine::FieldTable& f);

  // True accepts the click (the screen's buttons lock and the click sound plays).
  using ButtonClickDelegate = std::function<bool()>;
  using UIElementDelegate = std::function<void(UIElementType)>;

  UIModule();

  // --- Registry, show and hide ---------------------------------------------------------------
  // A positive delay shows (or hides) later, in real time, and cannot be cancelled. The show
  // hook of `target` runs on every immediate Show, also when it was already shown. A positive
  // `autoHideInSeconds` hides it again that long after it is shown.
  void Show(UIElementType target, float duration = UI_ELEMENTS_DEFAULT_TOGGLE_DURATION, float delay = 0,
            float autoHideInSeconds = 0);
  void Hide(UIElementType target, float duration = UI_ELEMENTS_DEFAULT_TOGGLE_DURATION, float delay = 0);
  [[nodiscard]] bool IsVisible(UIElementType target) const;
  // The hide-all operations never touch the fade overlay.
  void HideAllHUDElements(float duration = UI_ELEMENTS_DEFAULT_TOGGLE_DURATION);
  void HideAllTutorials(float duration = UI_ELEMENTS_DEFAULT_TOGGLE_DURATION);
  void HideAllMenus(float duration = UI_ELEMENTS_DEFAULT_TOGGLE_DURATION);
  void HideAllUIElements(float duration = UI_ELEMENTS_DEFAULT_TOGGLE_DURATION);
  // The outermost canvas above the component (its own object's included), or null.
  [[nodiscard]] static engine::Canvas* FindRootCanvasOf(const engine::Component& component);
  // The registered element of that type, or null.
  [[nodiscard]] const UIElement* Element(UIElementType target) const;

  ButtonClickDelegate StartLevelButtonClicked;
  ButtonClickDelegate RestartLevelButtonClicked;
  ButtonClickDelegate NextLevelButtonClicked;
  ButtonClickDelegate SkipLevelButtonClicked;
  // Called after every immediate show.
  UIElementDelegate OnUIElementShown;

  // The audio module the click sounds go to, taken from the facade at creation.
  [[nodiscard]] AudioModule* Audio() const;

  // --- Scene fades and celebration (SceneFader.h, CelebrationEffect.h) ------------------------
  using SceneFader::FadeIn;
  using SceneFader::FadeInRoutine;
  using SceneFader::FadeOut;
  using SceneFader::FadeOutRoutine;
  using SceneFader::FadeOverlay;
  using SceneFader::FadeToScene;
  using SceneFader::FadeToSceneRoutine;
  using CelebrationEffect::ClearCelebrationParticles;
  using CelebrationEffect::PlayCelebrationParticles;

  // --- Coin counter and flying coins (CoinCounter.h) ------------------------------------------
  using CoinCounter::ActiveSpawnedCoinCount;
  using CoinCounter::DisplayedTotalCoins;
  using CoinCounter::GainCoins;
  using CoinCounter::SetTotalCoins;
  using CoinCounter::SpawnCollectedCoins;

  // --- Level end menus (LevelEndMenus.h) ------------------------------------------------------
  using LevelCompleteMenu = LevelEndMenus::LevelCompleteMenu;
  using LevelFailedMenu = LevelEndMenus::LevelFailedMenu;
  using BonusLevelRewardMenu = LevelEndMenus::BonusLevelRewardMenu;
  using LevelEndMenus::BonusLevelRewardAmount;
  using LevelEndMenus::BonusLevelRewardGiven;
  using LevelEndMenus::BonusLevelRewardMenuType;
  using LevelEndMenus::BonusLevelRewardV2Multiplier;
  using LevelEndMenus::BonusStickMultiplier;
  using LevelEndMenus::LevelCompleteMenuType;
  using LevelEndMenus::LevelFailedCountdownRunning;
  using LevelEndMenus::LevelFailedCountdownSeconds;
  using LevelEndMenus::LevelFailedMenuType;
  using LevelEndMenus::SetBonusLevelRewardAmount;
  using LevelEndMenus::SetBonusLevelRewardMenuType;
  using LevelEndMenus::SetBonusLevelRewardV2Multiplier;
  using LevelEndMenus::SetLevelCompleteMenuType;
  using LevelEndMenus::SetLevelFailedMenuType;

  // --- HUD, main menu and dialog (HudAndMainMenu.h) -------------------------------------------
  using DialogAction = HudAndMainMenu::DialogAction;
  using HudAndMainMenu::CalloutLabel;
  using HudAndMainMenu::OnDialogButtonClicked;
  using HudAndMainMenu::SetCalloutLabel;
  using HudAndMainMenu::SetProgress;
  using HudAndMainMenu::SetShopPrecedingSceneIndex;
  using HudAndMainMenu::SetSwipeTutorialLabel;
  using HudAndMainMenu::SetSwipeTutorialYPosition;
  using HudAndMainMenu::SetTapToDoStuffTutorialLabel;
  using HudAndMainMenu::SetTapToDoStuffTutorialYPosition;
  using HudAndMainMenu::SetTopCurrentLevelLabel;
  using HudAndMainMenu::SettingsPanelVisible;
  using HudAndMainMenu::ShopPrecedingSceneIndex;
  using HudAndMainMenu::ShowDialog;
  using HudAndMainMenu::SwipeTutorialLabel;
  using HudAndMainMenu::SwipeTutorialYPosition;
  using HudAndMainMenu::TapToDoStuffTutorialLabel;
  using HudAndMainMenu::TapToDoStuffTutorialYPosition;
  using HudAndMainMenu::TopCurrentLevelLabel;

 protected:
  void OnCreate() override;

 private:
  friend class HudAndMainMenu;
  friend class LevelEndMenus;

  // A member of a part as a member of the module, for Describe.
  template <class V, class Part>
  static V UIModule::*Stored(V Part::*member) {
    return member;
  }

  [[nodiscard]] HudAndMainMenu& Hud() { return *this; }
  void BuildRegistry();
  // Gives the gallery its way back to the main menu.
  void ConnectGalleryMenu();
  void RunShowHook(UIElementType target);
  void RunHideHook(UIElementType target);
  template <class Group>
  void HideGroup(const Group& types, float duration) {
    for (UIElementType type : types) Hide(type, duration, 0);
  }
  void PlayClick(AudioModule::ButtonState state) const;

  // Stored: entries without a handler are dropped at creation.
  std::vector<UIElement> uiElements;
  std::unordered_map<UIElementType, UIElement*> uiElementsDictionary;
  engine::Ref<AudioModule> audio;
};

}  // namespace nalo
