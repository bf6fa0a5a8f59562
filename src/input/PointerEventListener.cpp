/*
 * Binds a UI element to the pointer that pressed it: a press stores the id, and drags and releases
 * pass on only while theirs matches. Disabling ends a held press through the same release path.
 */
#include "input/PointerEventListener.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace nalo {

void PointerEventListener::OnCreate() {
  auto* graphic = GetComponent<engine::Graphic>();
  if (graphic == nullptr) graphic = gameObject().AddComponent<engine::TouchTarget>();
  graphic->raycastTarget = true;
}

void PointerEventListener::OnPointerDown(const engine::PointerEventData& e) {
  if (!enabled()) return;
  pointerId_ = e.pointerId;
  PointerDown(e);
}

void PointerEventListener::OnDrag(const engine::PointerEventData& e) {
  if (e.pointerId == pointerId_) PointerDrag(e);
}

void PointerEventListener::OnPointerUp(const engine::PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  PointerUp(e);
  pointerId_ = NULL_POINTER_ID;
}

void PointerEventListener::OnDisable() {
  // Without this return an idle listener would match its own empty id in OnPointerUp and raise
  // PointerUp without a press.
  if (pointerId_ == NULL_POINTER_ID) return;
  engine::PointerEventData release;
  release.pointerId = pointerId_;
  const engine::InputState& input = engine::Input::State();
  if (input.touchCount() > 0) {
    // A fallback, kept when no touch has the pressing id.
    release.position = input.Touch(0).position;
    for (int i = 0; i < input.touchCount(); ++i) {
      if (input.Touch(i).id == pointerId_) release.position = input.Touch(i).position;
    }
  }
  OnPointerUp(release);
}

}  // namespace nalo
