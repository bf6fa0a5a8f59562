#pragma once
// UIElement: one screen piece of the interface (a HUD label, a menu, the fade overlay), an entry
// of the UI module's element list. It names its type and the object it drives, and comes and
// goes with a fade or an animation, switching its object off once fully hidden and its canvas
// off with the last visible element of that canvas.
//
//   {"m_type": "MainMenu", "m_navigationHandler": {"ref": "main-menu", "component": "CanvasGroup"},
//    "showAnimation": "", "hideAnimation": ""}
//
// The handler is a component on the element's object, and its kind alone decides how the
// element comes and goes, whatever else the object carries: a CanvasGroup fades its alpha and
// catches touches only while showing; a ClipPlayer or an Animator plays the named show and hide
// clips or states; any other component (a plain {"ref": ...} names the object's first one, its
// transform) makes the element simply switch on and off.
//
// Durations, shared by Show, Hide and the UI module's operations built on them:
//   0         immediate: no fade, an animation jumps to its end;
//   positive  the transition takes exactly that long (an animation is sped up or slowed down);
//   negative  natural length: a fade of the absolute value, an animation at its authored speed.
// Delayed deactivations and fades are animation jobs, run in real time.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "animation/IAnimationJob.h"
#include "ui/UIElementType.h"

namespace engine {
class Animator;
class Canvas;
class CanvasGroup;
class ClipPlayer;
class GameObject;
}  // namespace engine

namespace nalo {

class UIElement;

// The elements that share one outermost canvas; built by the UI module at creation.
class UIElementCanvas {
 public:
  UIElementCanvas(engine::Canvas* canvas, std::vector<UIElement*> elements);

  [[nodiscard]] engine::Canvas* Canvas() const { return canvas_.Get(); }
  [[nodiscard]] const std::vector<UIElement*>& UIElements() const { return elements_; }

 private:
  engine::Ref<engine::Canvas> canvas_;
  std::vector<UIElement*> elements_;
};

class UIElement {
 public:
  static constexpr std::array UI_HUD_ELEMENTS{
      UIElementType::TotalCoinsText,   UIElementType::Progressbar,        UIElementType::CalloutText,
      UIElementType::FPSCounter,       UIElementType::TopRestartButton,   UIElementType::TopSkipLevelButton,
      UIElementType::TopCurrentLevelText};
  static constexpr std::array UI_TUTORIALS{UIElementType::SwipeTutorial, UIElementType::TapToDoStuffTutorial};
  static constexpr std::array UI_MENUS{
      UIElementType::MainMenu,           UIElementType::ShopMenu,           UIElementType::GalleryMenu,
      UIElementType::LevelFailedMenu,    UIElementType::LevelCompletedMenu, UIElementType::BonusLevelRewardMenu,
      UIElementType::NextUnlockPanel,    UIElementType::Dialog};

  // The module's defaults: an element's own fade, and the scene fade's.
  static constexpr float DEFAULT_TOGGLE_DURATION = -0.25f;
  static constexpr float DEFAULT_FADE_DURATION = 0.25f;

  static void Describe(engine::FieldTable& f);

  [[nodiscard]] UIElementType Type() const { return m_type; }
  [[nodiscard]] engine::Component* NavigationHandler() const { return m_navigationHandler.Get(); }
  [[nodiscard]] bool IsVisible() const { return isVisible_; }

  // Joins the canvas group (may be null) and starts hidden: every element starts hidden and
  // inactive, and a canvas whose elements are all hidden starts inactive.
  void Initialize(std::shared_ptr<UIElementCanvas> canvas);
  // Nothing when already shown; cancels a pending deactivation and restarts the fade from 0.
  void Show(float duration);
  // Nothing when already hidden.
  void Hide(float duration);

  // Switches a scene object on or off once its delay has run out.
  class SceneObjectSetActiveDelayedJob final : public IAnimationJob {
   public:
    void Initialize(engine::GameObject* sceneObject, bool shouldActivate, float delay);
    bool Execute(float deltaTime) override;
    [[nodiscard]] bool CheckAnimatedObject(const engine::Object* animatedObject) const override;
    [[nodiscard]] bool IsValid() const override;
    void Clear() override;

   private:
    engine::Ref<engine::GameObject> sceneObject;
    bool shouldActivate = false;
    float t = 0;  // seconds left
  };

  class CanvasGroupSetAlphaJob final : public IAnimationJob {
   public:
    void Initialize(engine::CanvasGroup* canvasGroup, float targetAlpha, float duration);
    bool Execute(float deltaTime) override;
    [[nodiscard]] bool CheckAnimatedObject(const engine::Object* animatedObject) const override;
    [[nodiscard]] bool IsValid() const override;
    void Clear() override;

   private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float initialAlpha = 0;
    float targetAlpha = 0;
    float speed = 0;  // 1 / the fade's duration
    float t = 0;      // 0 to 1
  };

 private:
  // Each returns the seconds until the transition ends.
  float HandleCanvasGroup(engine::CanvasGroup& group, float targetAlpha, float duration);
  float HandleAnimation(engine::ClipPlayer& player, const std::string& animation, float duration);
  float HandleAnimator(engine::Animator& animator, const std::string& animation, float duration);

  [[nodiscard]] engine::GameObject* HandlerObject() const;
  [[nodiscard]] engine::GameObject* CanvasObject() const;
  [[nodiscard]] bool AnyVisibleOnCanvas() const;
  // Switches `object` off now, or after `hideTime` seconds of real time.
  static void DeactivateAfter(engine::GameObject& object, float hideTime);
  static void CancelDelayedSwitchAndActivate(engine::GameObject& object);

  UIElementType m_type = UIElementType::TotalCoinsText;
  engine::Ref<engine::Component> m_navigationHandler;
  std::string showAnimation;
  std::string hideAnimation;
  std::shared_ptr<UIElementCanvas> canvasHolder;
  bool isVisible_ = false;
};

}  // namespace nalo
