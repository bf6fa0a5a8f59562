#pragma once
// PointerEventListener: on a UI element, turns the event system's pointer down, drag and up on
// that element into three per-element events, for the pointer that pressed it only. At creation
// it makes the element a target of the pointer's hit tests, adding an invisible graphic when
// the element has none.
//
// Disabling it while a pointer holds it releases that pointer: PointerUp is raised once, with
// the position of the pressing finger (or the first touch; zero without touches), and the
// listener holds no pointer afterwards.
//
//   listener->PointerDown.Add([](const engine::PointerEventData& e) { ... });

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <string_view>

namespace nalo {

class PointerEventListener : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::DragHandler,
                             public engine::PointerUpHandler {
 public:
  static constexpr std::string_view TypeName = "PointerEventListener";

  static constexpr int NULL_POINTER_ID = -98754;  // no pointer holds the element

  engine::Signal<const engine::PointerEventData&> PointerDown;
  engine::Signal<const engine::PointerEventData&> PointerDrag;  // by the pressing pointer only
  engine::Signal<const engine::PointerEventData&> PointerUp;    // by the pressing pointer only

  [[nodiscard]] int pointerId() const { return pointerId_; }

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  int pointerId_ = NULL_POINTER_ID;
};

}  // namespace nalo
