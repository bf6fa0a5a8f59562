/*
 * Runs clicks and tint fades for buttons, and the on/off state that a toggle adds through the
 * Clicked hook. Pointer events and code both end in Click, which checks the gates again. OnUpdate
 * works out the wanted tint afresh each frame, so a change to a flag or a canvas group above shows
 * without any notification.
 */
#include "engine/ui/Button.h"

#include "engine/data/Describe.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Button::Describe(FieldTable& f) {
  f.Add("interactable", &Button::interactable)
      .Add("targetGraphic", &Button::targetGraphic)
      .Add("normalColor", &Button::normalColor)
      .Add("pressedColor", &Button::pressedColor)
      .Add("disabledColor", &Button::disabledColor)
      .Add("fadeDuration", &Button::fadeDuration);
}

bool Button::isInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

Graphic* Button::target() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }

void Button::Click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  // Runs before onClick, so listeners of a toggle already see the new isOn, and onValueChanged
  // fires first.
  Clicked();
  onClick();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  onPointerDown();
}

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnEnable() {
  fadeTo_ = isInteractable() ? normalColor : disabledColor;
  // Equal ends make the blend constant, so an enabled button shows its colour at once.
  fadeFrom_ = fadeTo_;
  if (Graphic* g = target()) g->SetTint(fadeTo_);
}

void Button::OnUpdate() {
  Graphic* g = target();
  if (g == nullptr) return;
  const Color goal = !isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
  if (goal != fadeTo_) {
    // Starting from the tint now shown avoids a jump when a fade is interrupted: a release at
    // 0.89, halfway from 1 to 0.78, fades back from 0.89.
    fadeFrom_ = g->tint();
    fadeTo_ = goal;
    fadeElapsed_ = 0;
  }
  fadeElapsed_ += Time::unscaledDeltaTime();
  // A zero or negative duration skips the division and lands on the goal at once.
  const float t = fadeDuration > 0 ? std::min(1.f, fadeElapsed_ / fadeDuration) : 1.f;
  g->SetTint(Lerp(fadeFrom_, fadeTo_, t));
}

void Toggle::Describe(FieldTable& f) {
  Button::Describe(f);
  f.Add("isOn", &Toggle::isOn_)
      .Add("graphic", &Toggle::graphic)
      .Add("background", &Toggle::background)
      .Add("onColor", &Toggle::onColor)
      .Add("offColor", &Toggle::offColor)
      .Add("isSwitch", &Toggle::isSwitch);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  Show();
  if (notify) onValueChanged(isOn_);
}

void Toggle::OnStart() { Show(); }

void Toggle::Clicked() { SetIsOn(!isOn_); }

void Toggle::Show() {
  if (background) background->SetColor(isOn_ ? onColor : offColor);
  if (!graphic) return;
  if (!isSwitch) {
    graphic->SetEnabled(isOn_);
    return;
  }
  if (auto* knob = graphic->GetComponent<RectTransform>()) {
    // Anchors and pivot move to the same end, so the inset only changes sign: 4 when off becomes
    // -4 when on. Taking the absolute value lets Show run repeatedly without flipping it.
    knob->anchorMin.x = knob->anchorMax.x = knob->pivot.x = isOn_ ? 1.f : 0.f;
    // The knob keeps its inset from whichever end it sits at.
    knob->anchoredPosition.x = isOn_ ? -std::abs(knob->anchoredPosition.x) : std::abs(knob->anchoredPosition.x);
  }
}

}  // namespace engine
