#pragma once
// Button: a widget that reacts to the pointer. Click comes from a press and release on it (or
// from Click() in code) while it is interactable and the canvas groups above allow it;
// onPointerDown fires at the touch-down. Its target graphic (its own by default) is tinted
// normalColor, pressedColor or disabledColor, fading in real time so it works at time scale 0.
//
// Toggle: a button that flips isOn at each click, shows its checkmark graphic while on (and
// moves it to the knob's end when it is a switch), and tells onValueChanged.

#include "engine/math/Color.h"
#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  static constexpr std::string_view TypeName = "Button";
  static void Describe(FieldTable& f);

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // null: the object's own graphic
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  // seconds of real time

  Signal<> onClick;
  Signal<> onPointerDown;

  // Interactable, and every canvas group above allows interaction.
  [[nodiscard]] bool isInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  // A click from code: the same as the player's, refused when not interactable.
  void Click();
  [[nodiscard]] bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  virtual void Clicked() {}
  [[nodiscard]] Graphic* target() const;

 private:
  bool pressed_ = false;
  Color fadeFrom_;
  Color fadeTo_;
  float fadeElapsed_ = 0;  // seconds of real time into the fade to fadeTo_
};

class Toggle final : public Button {
 public:
  static constexpr std::string_view TypeName = "Toggle";
  static void Describe(FieldTable& f);

  Ref<Graphic> graphic;  // shown while on (a checkmark), or the knob of a switch
  Ref<Graphic> background;
  Color onColor{0.30f, 0.78f, 0.40f, 1.f};  // background while on
  Color offColor{0.75f, 0.75f, 0.78f, 1.f};
  bool isSwitch = false;  // the graphic slides from the left end (off) to the right end (on)

  Signal<bool> onValueChanged;
  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);

 protected:
  void OnStart() override;
  void Clicked() override;

 private:
  void Show();
  bool isOn_ = false;
};

}  // namespace engine
