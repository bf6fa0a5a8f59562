#pragma once
// What the event system tells widgets about the pointer. A component of the widget hit (or of
// one of its parents: the nearest that handles the event) receives it. pointerId is -1 for the
// mouse and the touch's id for a finger.

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = -1;
  glm::vec2 position{0.f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.f};          // since the last event of this pointer
  glm::vec2 pressPosition{0.f};  // where it went down
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // Sent to the object that received the down, wherever the pointer is lifted.
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // Down and up on the same object, without a drag taken by someone.
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
