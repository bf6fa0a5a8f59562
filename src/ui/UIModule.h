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
// The module's features live in one source file each: UIModule.cpp (registry, show and hide,
// creation), UIModuleFades.cpp (scene fades, celebration particles), UIModuleCoins.cpp (coin
// counter and flying coins), UIModuleHud.cpp (HUD, main menu, dialog), UIModuleLevelEnd.cpp
// (level end menus, bonus reward).
//
// Its creation hook reads the facade: the root publishes the modules before any module's hook
// runs.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "core/SimplePool.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/data/Describe.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "device/ParticlesHolder.h"
#include "audio/AudioModule.h"
#include "ui/UIElement.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Label;
class RectTransform;
class Texture;
class UiImage;
}  // namespace engine

namespace nalo {

class SpawnedCoin;

class UIModule : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "UIModule";
  static constexpr float UI_ELEMENTS_DEFAULT_TOGGLE_DURATION = -0.25f;
  static constexpr float DEFAULT_FADE_DURATION = 0.25f;
  static void Describe(engine::FieldTable& f);

  // True accepts the click (the screen's buttons lock and the click sound plays).
  using ButtonClickDelegate = std::function<bool()>;
  using UIElementDelegate = std::function<void(UIElementType)>;

  enum class LevelCompleteMenu : int32_t { ShowButtons = 0, ShowTextThenFadeOut = 1, DirectFadeOut = 2 };
  enum class LevelFailedMenu : int32_t { RestartOnly = 0, AllowSkip = 1 };
  enum class BonusLevelRewardMenu : int32_t { RotatingStick = 0, PredefinedMultiplier = 1 };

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

  // --- Scene fades and celebration ------------------------------------------------------------
  // Covers the screen, closes the level (every level-aware object cleans up), loads the scene
  // behind the overlay and uncovers it again; every wait is in real time. A negative duration
  // counts as its absolute value.
  void FadeToScene(int sceneBuildIndex, float duration = DEFAULT_FADE_DURATION);
  void FadeToScene(std::string sceneName, float duration = DEFAULT_FADE_DURATION);
  engine::StagedRoutine FadeToSceneRoutine(int sceneBuildIndex, float duration = DEFAULT_FADE_DURATION);
  engine::StagedRoutine FadeToSceneRoutine(std::string sceneName, float duration = DEFAULT_FADE_DURATION);
  void FadeOut(float duration = DEFAULT_FADE_DURATION);
  void FadeIn(float duration = DEFAULT_FADE_DURATION);
  // The fade itself takes 0.25 s; `duration` sets only how long the routine waits.
  engine::StagedRoutine FadeOutRoutine(float duration = DEFAULT_FADE_DURATION);
  engine::StagedRoutine FadeInRoutine(float duration = DEFAULT_FADE_DURATION);
  // Plays the effect over the scene through the main camera's overlay stack.
  void PlayCelebrationParticles();
  // Stops the effect at once, clears what it emitted and hides its carrier.
  void ClearCelebrationParticles();
  [[nodiscard]] const UIElement& FadeOverlay() const { return fadeOverlay; }

  // --- Coin counter and flying coins ----------------------------------------------------------
  // Writes the counters; with `animate` the HUD counter pulses (when its pulse object is active).
  void SetTotalCoins(int64_t totalCoins, bool animate);
  // Flies `spawnedCoins` icons from a screen point to the HUD counter, carrying `gainedCoins`
  // in total; each adds its share to the displayed total when it lands.
  void SpawnCollectedCoins(glm::vec2 screenPos, int spawnedCoins, int gainedCoins, float scaleMultiplier = 1.f,
                           float spread = 30.f);
  // -1 until the first coin count is written, so that the first one always is.
  [[nodiscard]] int64_t DisplayedTotalCoins() const { return displayedTotalCoins; }
  [[nodiscard]] int ActiveSpawnedCoinCount() const { return static_cast<int>(activeSpawnedCoins.size()); }

  // --- Level end menus ------------------------------------------------------------------------
  // Setting a variant switches the objects of the others off (text, buttons, panels).
  [[nodiscard]] LevelCompleteMenu LevelCompleteMenuType() const { return m_levelCompleteMenuType; }
  void SetLevelCompleteMenuType(LevelCompleteMenu type);
  [[nodiscard]] LevelFailedMenu LevelFailedMenuType() const { return m_levelFailedMenuType; }
  void SetLevelFailedMenuType(LevelFailedMenu type);
  [[nodiscard]] BonusLevelRewardMenu BonusLevelRewardMenuType() const { return m_bonusLevelRewardMenuType; }
  void SetBonusLevelRewardMenuType(BonusLevelRewardMenu type);
  // The bonus menu's base reward, written into both amount labels.
  [[nodiscard]] int BonusLevelRewardAmount() const { return m_bonusLevelRewardAmount; }
  void SetBonusLevelRewardAmount(int amount);
  // The multiplier variant's factor; its claim caption reads "x3 CLAIM" for 3.
  [[nodiscard]] int BonusLevelRewardV2Multiplier() const { return m_bonusLevelRewardV2Multiplier; }
  void SetBonusLevelRewardV2Multiplier(int multiplier);
  // The stick's multiplier for an angle (degrees, any turn) over thresholds in rising order from
  // the bar's centre outward: N + 2 in the innermost zone down to 2 beyond the last threshold.
  [[nodiscard]] static int BonusStickMultiplier(float angleDegrees, std::span<const float> thresholds);
  // The bonus menu was resolved since it was last shown (continue, or a granted reward).
  [[nodiscard]] bool BonusLevelRewardGiven() const { return bonusLevelRewardGiven; }
  // The failed menu's countdown (the AllowSkip variant) is running.
  [[nodiscard]] bool LevelFailedCountdownRunning() const { return levelFailedAdvancedRoutine.IsRunning(); }
  // Seconds the failed menu's countdown lasts: the remote "fail_v2_timer", or 5 when that is
  // missing, not positive or not finite.
  [[nodiscard]] static float LevelFailedCountdownSeconds();

  // --- HUD, main menu and dialog --------------------------------------------------------------
  [[nodiscard]] std::string TopCurrentLevelLabel() const;
  void SetTopCurrentLevelLabel(std::string_view text);
  [[nodiscard]] std::string CalloutLabel() const;
  void SetCalloutLabel(std::string_view text);
  [[nodiscard]] std::string SwipeTutorialLabel() const;
  void SetSwipeTutorialLabel(std::string_view text);
  [[nodiscard]] std::string TapToDoStuffTutorialLabel() const;
  void SetTapToDoStuffTutorialLabel(std::string_view text);
  // The vertical anchored position of the tutorial element's rectangle (0 when it is missing);
  // writing keeps the horizontal one.
  [[nodiscard]] float SwipeTutorialYPosition() const;
  void SetSwipeTutorialYPosition(float y);
  [[nodiscard]] float TapToDoStuffTutorialYPosition() const;
  void SetTapToDoStuffTutorialYPosition(float y);
  // The build index of the scene that opened a separate shop scene, for the shop's way back.
  [[nodiscard]] int ShopPrecedingSceneIndex() const { return m_shopPrecedingSceneIndex; }
  void SetShopPrecedingSceneIndex(int buildIndex) { m_shopPrecedingSceneIndex = buildIndex; }
  [[nodiscard]] bool SettingsPanelVisible() const { return settingsPanelVisible; }

  // The stage progress bar: slots before `currentCheckpoint` are reached. Checkpoint 0 with
  // `immediately` false means a stage was just finished: the bar shows it full, and 1.3 s later
  // (real time) the new stage numbers and an empty bar. The checkpoint is clamped to the slots.
  void SetProgress(int currentStage, int currentCheckpoint, bool immediately = false);

  using DialogAction = std::function<void()>;
  // Opens the dialog (or relabels the open one) with its question and actions (either may be
  // empty). The actions are forgotten when the dialog hides.
  void ShowDialog(std::string_view label, DialogAction yesButtonAction, DialogAction noButtonAction,
                  float duration = UI_ELEMENTS_DEFAULT_TOGGLE_DURATION);
  // Hides the dialog, then runs the chosen action.
  void OnDialogButtonClicked(bool yesButtonClicked);

  // The audio module the click sounds go to, taken from the facade at creation.
  [[nodiscard]] AudioModule* Audio() const;

 protected:
  void OnCreate() override;

 private:
  // Creation steps.
  void BuildRegistry();
  void CreateCoinPool();
  void WireButtons();

  void RunShowHook(UIElementType target);
  template <class Group>
  void HideGroup(const Group& types, float duration) {
    for (UIElementType type : types) Hide(type, duration, 0);
  }
  void RunHideHook(UIElementType target);
  // Calls a level callback for a pressed button: true when it was set and accepted the click.
  // A refused click shakes the button (it says "not now") but locks nothing and plays nothing.
  [[nodiscard]] static bool Accepted(const ButtonClickDelegate& callback, const engine::Ref<engine::Button>& pressed);
  static void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable);
  // True when the button is set and interactable (null-safe).
  [[nodiscard]] static bool Interactable(const engine::Ref<engine::Button>& button);
  static void Refuse(const engine::Ref<engine::Button>& button);
  void PlayClick(AudioModule::ButtonState state) const;
  // Adds `handler` to the button's clicks (or touch-downs), when the button is set.
  void OnClick(const engine::Ref<engine::Button>& button, void (UIModule::*handler)());
  void OnPointerDown(const engine::Ref<engine::Button>& button, void (UIModule::*handler)());
  void StopLevelFailedCountdown();

  // Level end menus (UIModuleLevelEnd.cpp).
  void OnLevelCompletedShown();
  void OnLevelFailedShown();
  void OnBonusLevelRewardShown();
  engine::StagedRoutine ContinueToNextLevelRoutine();
  engine::StagedRoutine LevelFailedAdvancedAnimationRoutine();
  engine::StagedRoutine EnableBonusLevelRewardContinueButtonsRoutine();
  void OnLevelCompletedRestartClicked();
  void OnLevelCompletedNextLevelClicked();
  void OnLevelFailedRestartClicked();
  void OnLevelFailedRestartRewardedClicked();
  void OnLevelFailedContinueClicked();
  void OnLevelFailedRetryRewarded();
  void OnBonusContinueClicked(bool stickVariant);
  void OnBonusV1ContinueClicked() { OnBonusContinueClicked(true); }
  void OnBonusV2ContinueClicked() { OnBonusContinueClicked(false); }
  void OnBonusV1AdPressed();
  void OnBonusV2AdClicked();
  void OnBonusRewarded(bool stickVariant);

  // HUD, main menu and dialog (UIModuleHud.cpp).
  void OnMainMenuShown();
  void OnStartLevelButtonClicked();
  void OnTopRestartClicked();
  void OnTopSkipClicked();
  void OnGalleryButtonClicked();
  void OnShopButtonClicked();
  void OnSettingsButtonClicked();
  void OnSettingsVibrationClicked();
  void OnSettingsSoundClicked();
  void OnDialogNoClicked() { if (IsVisible(UIElementType::Dialog)) OnDialogButtonClicked(false); }
  void OnDialogYesClicked() { if (IsVisible(UIElementType::Dialog)) OnDialogButtonClicked(true); }
  void FindAndTintSwitchImage(const engine::Ref<engine::Button>& button, engine::Ref<engine::UiImage>& image,
                              bool on);
  void ShowProgressSlots(int reached);
  void WriteStageTexts(int currentStage);
  engine::StagedRoutine ReEnableTopButtonsRoutine();
  engine::StagedRoutine UpdateHUDStageTextsRoutine(int currentStage);

  // The module's animation jobs (ui/UIModuleJobs.h): the delayed show or hide of an element,
  // and the end of the celebration.
  class UIElementSetVisibilityJob;
  class DeactivateOnParticlesStopJob;


  // Fields in the order of the module's data; those marked "runtime" are state, the others are
  // set in the template's data.
  UIElement fadeOverlay;
  engine::Ref<engine::Label> currentStageText;
  engine::Ref<engine::Label> nextStageText;
  std::vector<engine::Ref<engine::UiImage>> progressbarSlots;  // one per checkpoint of a stage
  std::shared_ptr<engine::Texture> progressbarInactive;
  std::shared_ptr<engine::Texture> progressbarInactiveBonus;  // the last slot while ahead
  std::shared_ptr<engine::Texture> progressbarActive;
  engine::Ref<engine::Label> totalCoinsText;
  engine::Ref<engine::RectTransform> totalCoinsTextAnim;
  engine::AnimationCurve collectedCoinsScaleCurve;
  engine::Ref<engine::Label> topCurrentLevelText;
  engine::Ref<engine::Button> topRestartLevelButton;
  engine::Ref<engine::Button> topSkipLevelButton;
  engine::Ref<engine::RectTransform> settingsPanel;  // opened by scaling 0 to 1
  bool settingsPanelVisible = false;                 // runtime
  engine::Ref<engine::Button> startLevelButton;
  engine::Ref<engine::Button> galleryButton;
  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> settingsVibrationButton;
  engine::Ref<engine::UiImage> settingsVibrationImage;  // runtime: the button's own image
  engine::Ref<engine::Button> settingsSoundButton;
  engine::Ref<engine::UiImage> settingsSoundImage;  // runtime: the button's own image
  engine::Ref<engine::Label> mainMenuCoinsText;
  engine::Ref<engine::Label> swipeTutorialText;
  engine::Ref<engine::Label> tapToDoStuffTutorialText;
  engine::Ref<engine::Animator> levelFailedRestartOnlyModeAnim;
  engine::Ref<engine::Animator> levelFailedAllowSkipModeAnim;
  engine::Ref<engine::Button> levelFailedRestartButton;
  engine::Ref<engine::Button> levelFailedRestartButtonRewarded;
  engine::Ref<engine::Button> levelFailedContinueButton;
  engine::Ref<engine::UiImage> levelFailedCountdown;         // a radial fill
  engine::Ref<engine::UiImage> levelFailedCountdownOutline;  // a radial fill
  engine::RoutineHandle levelFailedAdvancedRoutine;          // runtime
  engine::Ref<engine::Button> levelCompletedRestartButton;
  engine::Ref<engine::Button> levelCompletedNextLevelButton;
  engine::Ref<engine::Label> levelCompletedText;
  engine::Ref<engine::GameObject> bonusLevelRewardV1;  // the rotating-stick variant
  engine::Ref<engine::GameObject> bonusLevelRewardV2;  // the multiplier variant
  engine::Ref<engine::Label> bonusLevelRewardV1Amount;
  engine::Ref<engine::Label> bonusLevelRewardV2Amount;
  engine::Ref<engine::Label> bonusLevelRewardV2ClaimText;
  engine::Ref<engine::Button> bonusLevelRewardV1AdButton;       // acts on touch-down
  engine::Ref<engine::Button> bonusLevelRewardV1AdDummyButton;  // runtime: the same object's button
  engine::Ref<engine::Button> bonusLevelRewardV2AdButton;
  engine::Ref<engine::Button> bonusLevelRewardV1ContinueButton;
  engine::Ref<engine::Button> bonusLevelRewardV2ContinueButton;
  engine::Ref<engine::Animator> bonusLevelRewardBarStick;
  std::vector<float> bonusLevelRewardBarStickAngles;  // degrees, rising, from the bar's centre out
  bool bonusLevelRewardGiven = false;                 // runtime
  engine::Ref<engine::Label> dialogLabel;
  engine::Ref<engine::Button> dialogNoButton;
  DialogAction dialogNoButtonAction;  // runtime
  engine::Ref<engine::Button> dialogYesButton;
  DialogAction dialogYesButtonAction;  // runtime
  engine::Ref<SpawnedCoin> spawnedCoinTemplate;
  engine::Ref<engine::RectTransform> spawnedCoinParent;
  std::vector<engine::Ref<SpawnedCoin>> activeSpawnedCoins;
  std::unique_ptr<SimplePool<engine::Ref<SpawnedCoin>>> spawnedCoinsPool;
  std::vector<UIElement> uiElements;
  std::unordered_map<UIElementType, UIElement*> uiElementsDictionary;
  int m_shopPrecedingSceneIndex = 0;  // runtime
  engine::Ref<engine::Label> calloutText;
  engine::Ref<ParticlesHolder> celebrationParticles;
  engine::Ref<engine::GameObject> celebrationParticlesRoot;
  int64_t displayedTotalCoins = 0;
  int m_bonusLevelRewardAmount = 100;
  int m_bonusLevelRewardV2Multiplier = 3;
  LevelCompleteMenu m_levelCompleteMenuType = LevelCompleteMenu::DirectFadeOut;
  LevelFailedMenu m_levelFailedMenuType = LevelFailedMenu::RestartOnly;
  BonusLevelRewardMenu m_bonusLevelRewardMenuType = BonusLevelRewardMenu::RotatingStick;

  engine::Ref<AudioModule> audio;
};

}  // namespace nalo
