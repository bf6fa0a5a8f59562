#pragma once
// The button plumbing the UI module's parts share: null-safe locks, the click contract's answer
// to a refused press, and wiring a part's handler to a button.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace nalo::buttons {

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable);
// True when the button is set and interactable.
[[nodiscard]] bool Interactable(const engine::Ref<engine::Button>& button);
// The refused-press answer (a red flash and a swell of the face).
void Refuse(const engine::Ref<engine::Button>& button);
// Calls a level callback for a pressed button: true when it was set and accepted the click.
// A refused click does nothing at all: no lock, no sound, no feedback on the button.
[[nodiscard]] bool Accepted(const std::function<bool()>& callback);

// Adds `handler` to one of the button's signals (clicks, touch-downs), when the button is set.
// A part lives inside its module, so the handler runs only while `module` does: a button may
// outlive it.
template <class Part>
void AddHandler(const engine::Ref<engine::Button>& button, engine::Signal<> engine::Button::*signal,
                const engine::Ref<engine::Component>& module, Part& part, void (Part::*handler)()) {
  if (engine::Button* b = button.Get()) {
    (b->*signal).Add([module, part = &part, handler] {
      if (module) (part->*handler)();
    });
  }
}

template <class Part>
void OnClick(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Component>& module, Part& part,
             void (Part::*handler)()) {
  AddHandler(button, &engine::Button::onClick, module, part, handler);
}

template <class Part>
void OnPointerDown(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Component>& module, Part& part,
                   void (Part::*handler)()) {
  AddHandler(button, &engine::Button::onPointerDown, module, part, handler);
}

}  // namespace nalo::buttons
