/*
 * Shows and hides one interface element by driving its handler component, and switches objects on
 * and off around the transition. Show activates the object and its canvas before starting the
 * transition; Hide starts the transition first and uses the seconds it returns to time the
 * switch-off. The two jobs at the end carry out the waiting and the alpha fade, and are found
 * again by the object they act on. Initialize has to run before the canvas can be managed, since
 * it supplies the group that tells whether a neighbour is still visible.
 */
#include "ui/UIElement.h"

#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "animation/AnimationSystem.h"

namespace nalo {

UIElementCanvas::UIElementCanvas(engine::Canvas* canvas, std::vector<UIElement*> elements)
    : canvas_(canvas), elements_(std::move(elements)) {}

void UIElement::Describe(engine::FieldTable& f) {
  f.Add("m_type", &UIElement::m_type)
      .Add("m_navigationHandler", &UIElement::m_navigationHandler)
      .Add("showAnimation", &UIElement::showAnimation)
      .Add("hideAnimation", &UIElement::hideAnimation);
}

engine::GameObject* UIElement::HandlerObject() const {
  engine::Component* handler = m_navigationHandler.Get();
  return handler != nullptr ? &handler->gameObject() : nullptr;
}

engine::GameObject* UIElement::CanvasObject() const {
  engine::Canvas* canvas = canvasHolder ? canvasHolder->Canvas() : nullptr;
  return canvas != nullptr ? &canvas->gameObject() : nullptr;
}

bool UIElement::AnyVisibleOnCanvas() const {
  // canvasHolder is not checked here: Hide calls this only after CanvasObject returned an object,
  // which needs a holder.
  for (const UIElement* element : canvasHolder->UIElements()) {
    if (element->IsVisible()) return true;
  }
  return false;
}

void UIElement::Initialize(std::shared_ptr<UIElementCanvas> canvas) {
  canvasHolder = std::move(canvas);
  // Hide returns early for an element that is not visible, so the flag is raised first to make it
  // do its work.
  isVisible_ = true;
  Hide(0);
}

void UIElement::CancelDelayedSwitchAndActivate(engine::GameObject& object) {
  // A switch-off left over from an earlier Hide would otherwise turn the object off again while it
  // is being shown.
  AnimationSystem<SceneObjectSetActiveDelayedJob>::StopAnimation(&object, false);
  object.SetActive(true);
}

void UIElement::DeactivateAfter(engine::GameObject& object, float hideTime) {
  if (hideTime <= 0) {
    object.SetActive(false);
    return;
  }
  AnimationSystem<SceneObjectSetActiveDelayedJob>::NewAnimation().Initialize(&object, false, hideTime);
}

void UIElement::Show(float duration) {
  if (isVisible_) return;
  isVisible_ = true;
  engine::GameObject* object = HandlerObject();
  // The visible flag has already changed by now, so an element whose handler is gone still reports
  // the requested state.
  if (object == nullptr) return;
  CancelDelayedSwitchAndActivate(*object);
  if (engine::GameObject* canvas = CanvasObject()) CancelDelayedSwitchAndActivate(*canvas);

  engine::Component* handler = m_navigationHandler.Get();
  if (auto* group = dynamic_cast<engine::CanvasGroup*>(handler)) {
    HandleCanvasGroup(*group, 1, duration);
  } else if (!showAnimation.empty()) {
    if (auto* player = dynamic_cast<engine::ClipPlayer*>(handler)) {
      HandleAnimation(*player, showAnimation, duration);
    } else if (auto* animator = dynamic_cast<engine::Animator*>(handler)) {
      HandleAnimator(*animator, showAnimation, duration);
    }
  }
}

void UIElement::Hide(float duration) {
  if (!isVisible_) return;
  // Cleared before AnyVisibleOnCanvas runs below; otherwise the element would count itself and the
  // canvas would never switch off.
  isVisible_ = false;
  engine::GameObject* object = HandlerObject();
  if (object == nullptr) return;

  // Stays 0 for an immediate hide, for a handler with no transition and for an empty animation
  // name, and the object then goes off at once.
  float hideTime = 0;
  if (duration != 0) {
    engine::Component* handler = m_navigationHandler.Get();
    if (auto* group = dynamic_cast<engine::CanvasGroup*>(handler)) {
      hideTime = HandleCanvasGroup(*group, 0, duration);
    } else if (!hideAnimation.empty()) {
      if (auto* player = dynamic_cast<engine::ClipPlayer*>(handler)) {
        hideTime = HandleAnimation(*player, hideAnimation, duration);
      } else if (auto* animator = dynamic_cast<engine::Animator*>(handler)) {
        hideTime = HandleAnimator(*animator, hideAnimation, duration);
      }
    }
  }
  DeactivateAfter(*object, hideTime);

  if (engine::GameObject* canvas = CanvasObject(); canvas != nullptr && !AnyVisibleOnCanvas()) {
    // The canvas waits as long as the element does, so it does not cut the transition short. If a
    // neighbour is shown meanwhile, its Show cancels this job.
    DeactivateAfter(*canvas, hideTime);
  }
}

float UIElement::HandleCanvasGroup(engine::CanvasGroup& group, float targetAlpha, float duration) {
  // A fade still running on this group would keep writing its own alpha against the new one.
  AnimationSystem<CanvasGroupSetAlphaJob>::StopAnimation(&group, false);
  if (duration != 0) {
    // A show fade always starts from 0 and a hide fade from 1, wherever the alpha stood.
    group.SetAlpha(1 - targetAlpha);
    // The job reads the group's current alpha as its starting value, so the SetAlpha above must
    // come first.
    AnimationSystem<CanvasGroupSetAlphaJob>::NewAnimation().Initialize(&group, targetAlpha, std::abs(duration));
  } else {
    group.SetAlpha(targetAlpha);
  }
  // Set at the start of the transition: touches are caught as soon as a show begins and let
  // through as soon as a hide begins.
  group.blocksRaycasts = targetAlpha > 0;
  return std::abs(duration);
}

float UIElement::HandleAnimation(engine::ClipPlayer& player, const std::string& animation, float duration) {
  engine::ClipState* state = player.Play(animation);
  if (state == nullptr) return 0;
  // A clip of 0.5 seconds asked to take 0.25 runs at speed 2; zero and negative durations use
  // speed 1.
  state->speed = duration > 0 ? state->length() / duration : 1.f;
  if (duration == 0) state->SetNormalizedTime(1);
  return duration >= 0 ? duration : state->length();
}

float UIElement::HandleAnimator(engine::Animator& animator, const std::string& animation, float duration) {
  // The last argument is the normalized start time: 1 is the end of the state, 0 its beginning.
  animator.Play(animation, 0, duration == 0 ? 1.f : 0.f);
  animator.Update(0);
  // Read after Play and the zero-length update, so that it describes the state just started.
  const float length = animator.GetCurrentAnimatorStateInfo(0).length;
  animator.speed = duration > 0 ? length / duration : 1.f;
  return duration >= 0 ? duration : length;
}

void UIElement::SceneObjectSetActiveDelayedJob::Initialize(engine::GameObject* object, bool activate, float delay) {
  sceneObject.Reset(object);
  shouldActivate = activate;
  t = delay;
}

bool UIElement::SceneObjectSetActiveDelayedJob::Execute(float deltaTime) {
  t -= deltaTime;
  if (t > 0) return true;
  // The object is used unchecked; IsValid is the test for whether it still exists.
  sceneObject->SetActive(shouldActivate);
  return false;
}

// Lets StopAnimation pick out the job by the object it acts on.
bool UIElement::SceneObjectSetActiveDelayedJob::CheckAnimatedObject(const engine::Object* animatedObject) const {
  return sceneObject.Get() == animatedObject;
}

bool UIElement::SceneObjectSetActiveDelayedJob::IsValid() const { return static_cast<bool>(sceneObject); }
void UIElement::SceneObjectSetActiveDelayedJob::Clear() { sceneObject.Reset(); }

void UIElement::CanvasGroupSetAlphaJob::Initialize(engine::CanvasGroup* group, float target, float duration) {
  canvasGroup.Reset(group);
  targetAlpha = target;
  initialAlpha = group->alpha;
  // The duration must not be 0. HandleCanvasGroup starts a job only for a non-zero one and passes
  // its absolute value: -0.25 arrives as 0.25 and gives a speed of 4.
  speed = 1.f / duration;
  t = 0;
}

bool UIElement::CanvasGroupSetAlphaJob::Execute(float deltaTime) {
  t += speed * deltaTime;
  if (t < 1) {
    canvasGroup->SetAlpha(initialAlpha + (targetAlpha - initialAlpha) * t);
    return true;
  }
  // The last step usually carries t past 1, so the exact target is written instead of an
  // extrapolated alpha.
  canvasGroup->SetAlpha(targetAlpha);
  return false;
}

bool UIElement::CanvasGroupSetAlphaJob::CheckAnimatedObject(const engine::Object* animatedObject) const {
  return canvasGroup.Get() == animatedObject;
}

bool UIElement::CanvasGroupSetAlphaJob::IsValid() const { return static_cast<bool>(canvasGroup); }
void UIElement::CanvasGroupSetAlphaJob::Clear() { canvasGroup.Reset(); }

}  // namespace nalo
