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
#include "kit/ParticlesHolder.h"
#include "ui/IAnimationJob.h"
#include "ui/UIElement.h"

namespace engine {
class Animator;
class Button;
class Camera;
class Canvas;
class Label;
class RectTransform;
class Texture;
class UiImage;
}  // namespace engine

namespace nalo {

class AudioModule;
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
  [[nodiscard]] LevelCompleteMenu LevelCompleteMenuType() const { return m_levelCompleteMenuType; }
  void SetLevelCompleteMenuType(LevelCompleteMenu type);
  [[nodiscard]] LevelFailedMenu LevelFailedMenuType() const { return m_levelFailedMenuType; }
  void SetLevelFailedMenuType(LevelFailedMenu type);
  [[nodiscard]] BonusLevelRewardMenu BonusLevelRewardMenuType() const { return m_bonusLevelRewardMenuType; }
  void SetBonusLevelRewardMenuType(BonusLevelRewardMenu type);

  // --- HUD, main menu and dialog --------------------------------------------------------------
  [[nodiscard]] std::string TopCurrentLevelLabel() const;
  void SetTopCurrentLevelLabel(std::string_view text);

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
  // Calls a level callback for a pressed button: true when it was set and accepted the click.
  [[nodiscard]] static bool Accepted(const ButtonClickDelegate& callback);
  static void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable);
  // Adds `handler` to the button's clicks, when the button is set.
  void OnClick(const engine::Ref<engine::Button>& button, void (UIModule::*handler)());

  void OnStartLevelButtonClicked();

  // Delayed show or hide of an element, in real time; it can never be stopped.
  class UIElementSetVisibilityJob final : public IAnimationJob {
   public:
    void Initialize(UIElementType type, bool shouldShow, float delay, float duration, float autoHideInSeconds);
    bool Execute(float deltaTime) override;
    [[nodiscard]] bool CheckAnimatedObject(const engine::Object*) const override { return false; }
    [[nodiscard]] bool IsValid() const override { return true; }
    void Clear() override {}

   private:
    UIElementType type = UIElementType::TotalCoinsText;
    bool shouldShow = false;
    float duration = 0;
    float autoHideInSeconds = 0;
    float t = 0;
  };

  // Switches the celebration's carrier off and takes its camera out of the stack once the
  // effect has stopped.
  class DeactivateOnParticlesStopJob final : public IAnimationJob {
   public:
    void Initialize(engine::GameObject* target, ParticlesHolder* particles, engine::Camera* particlesRenderCamera,
                    engine::Camera* mainCamera);
    bool Execute(float deltaTime) override;
    [[nodiscard]] bool CheckAnimatedObject(const engine::Object* animatedObject) const override;
    [[nodiscard]] bool IsValid() const override { return target && particles; }
    void Clear() override;

   private:
    engine::Ref<engine::GameObject> target;
    engine::Ref<ParticlesHolder> particles;
    engine::Ref<engine::Camera> particlesRenderCamera;
    engine::Ref<engine::Camera> mainCamera;
  };

  UIElement fadeOverlay;
  engine::Ref<engine::Label> totalCoinsText;
  engine::Ref<engine::RectTransform> totalCoinsTextAnim;
  engine::AnimationCurve collectedCoinsScaleCurve;
  engine::Ref<engine::Label> topCurrentLevelText;
  engine::Ref<engine::Button> topRestartLevelButton;
  engine::Ref<engine::Button> topSkipLevelButton;
  engine::Ref<engine::Button> startLevelButton;
  engine::Ref<engine::Button> galleryButton;
  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::Label> mainMenuCoinsText;
  engine::Ref<SpawnedCoin> spawnedCoinTemplate;
  engine::Ref<engine::RectTransform> spawnedCoinParent;
  std::vector<engine::Ref<SpawnedCoin>> activeSpawnedCoins;
  std::unique_ptr<SimplePool<engine::Ref<SpawnedCoin>>> spawnedCoinsPool;
  std::vector<UIElement> uiElements;
  std::unordered_map<UIElementType, UIElement*> uiElementsDictionary;
  engine::Ref<ParticlesHolder> celebrationParticles;
  engine::Ref<engine::GameObject> celebrationParticlesRoot;
  int64_t displayedTotalCoins = 0;
  LevelCompleteMenu m_levelCompleteMenuType = LevelCompleteMenu::DirectFadeOut;
  LevelFailedMenu m_levelFailedMenuType = LevelFailedMenu::RestartOnly;
  BonusLevelRewardMenu m_bonusLevelRewardMenuType = BonusLevelRewardMenu::RotatingStick;

  engine::Ref<AudioModule> audio;
};

}  // namespace nalo
