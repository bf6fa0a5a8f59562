#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

EventSystem*& Current() {
  static EventSystem* current = nullptr;
  return current;
}

// The nearest object from `from` up that has a component of interface T.
template <class T>
T* FindHandler(GameObject* from, GameObject** owner = nullptr) {
  for (Transform* t = from ? &from->transform() : nullptr; t != nullptr; t = t->parent()) {
    std::vector<T*> found;
    t->gameObject().GetComponents(found);
    for (T* h : found) {
      auto* c = dynamic_cast<Component*>(h);
      if (c == nullptr || c->isActiveAndEnabled()) {
        if (owner) *owner = &t->gameObject();
        return h;
      }
    }
  }
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return Current(); }

namespace {

// The canvas list of Raycast. Its capacity is kept between calls, and made when an event system
// is enabled, so that a press does not allocate. It is taken out while in use: a Raycast started
// from inside another one (by layout code) gets a new list.
std::vector<Canvas*>& SpareCanvasList() {
  static std::vector<Canvas*> spare;
  return spare;
}
constexpr size_t kCanvasRoom = 16;

}  // namespace

void EventSystem::OnEnable() {
  Current() = this;
  SpareCanvasList().reserve(kCanvasRoom);
}
void EventSystem::OnDisable() {
  if (Current() == this) Current() = nullptr;
}

Graphic* EventSystem::Raycast(glm::vec2 screen) {
  std::vector<Canvas*> canvases = std::move(SpareCanvasList());
  Canvas::ActiveCanvases(canvases);
  Graphic* hit = nullptr;
  for (auto it = canvases.rbegin(); it != canvases.rend() && hit == nullptr; ++it) {
    // The walk is back to front: the last item that takes the point is the frontmost.
    (*it)->Walk([&](const CanvasItem& item) {
      if (!item.graphic->raycastTarget || !item.blocksRaycasts) return;
      if (!item.screenRect.Contains(screen.x, screen.y)) return;
      if (item.clip && !item.clip->Contains(screen.x, screen.y)) return;
      hit = item.graphic;
    });
  }
  SpareCanvasList() = std::move(canvases);
  return hit;
}

bool EventSystem::IsPointerOverWidget(int pointerId) {
  if (EventSystem* es = Current()) {
    for (const Pointer& p : es->pointers_) {
      if (p.id == pointerId && p.down) return static_cast<bool>(p.pressed);
    }
  }
  glm::vec2 position = Input::State().pointerPosition();
  for (int i = 0; i < Input::State().touchCount(); ++i) {
    if (Input::State().Touch(i).id == pointerId) position = Input::State().Touch(i).position;
  }
  return Raycast(position) != nullptr;
}

EventSystem::Pointer& EventSystem::Find(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return p;
  }
  pointers_.push_back(Pointer{.id = id});
  return pointers_.back();
}

void EventSystem::OnUpdate() {
  if (Current() != this) return;  // a second event system (a loaded scene's) would deliver twice
  // Touches are delivered with their ids; the mouse's events only when no finger is down, since
  // platforms mirror the first finger as a mouse.
  bool touches = false;
  for (const InputEvent& e : Input::Events()) touches = touches || e.isTouch();
  for (const InputEvent& e : Input::Events()) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown: if (!touches) Down(-1, e.position); break;
      case InputEvent::Kind::PointerMove: if (!touches) Move(-1, e.position); break;
      case InputEvent::Kind::PointerUp: if (!touches) Up(-1, e.position, false); break;
      case InputEvent::Kind::TouchDown: Down(e.touchId, e.position); break;
      case InputEvent::Kind::TouchMove: Move(e.touchId, e.position); break;
      case InputEvent::Kind::TouchUp: Up(e.touchId, e.position, false); break;
      case InputEvent::Kind::TouchCancel: Up(e.touchId, e.position, true); break;
      default: break;
    }
  }
}

void EventSystem::Down(int id, glm::vec2 position) {
  Pointer& p = Find(id);
  p.down = true;
  p.data = PointerEventData{.pointerId = id, .position = position, .pressPosition = position};
  p.lastPosition = position;
  p.dragTarget = nullptr;
  Graphic* hit = Raycast(position);
  p.pressed = hit ? &hit->gameObject() : nullptr;
  if (!hit) return;
  GameObject* owner = nullptr;
  if (auto* h = FindHandler<PointerDownHandler>(&hit->gameObject(), &owner)) {
    p.pressed = owner;
    h->OnPointerDown(p.data);
  } else if (FindHandler<PointerClickHandler>(&hit->gameObject(), &owner)) {
    p.pressed = owner;
  }
}

void EventSystem::Move(int id, glm::vec2 position) {
  Pointer& p = Find(id);
  p.data.delta = position - p.lastPosition;
  p.data.position = position;
  p.lastPosition = position;
  if (!p.down || !p.pressed) return;
  if (!p.data.dragging && glm::length(position - p.data.pressPosition) >= dragThreshold) {
    GameObject* owner = nullptr;
    if (DragHandler* h = FindHandler<DragHandler>(p.pressed.Get(), &owner)) {
      p.data.dragging = true;
      p.dragTarget = owner;
      h->OnBeginDrag(p.data);
    }
  }
  if (p.data.dragging && p.dragTarget) {
    if (DragHandler* h = FindHandler<DragHandler>(p.dragTarget.Get())) h->OnDrag(p.data);
  }
}

void EventSystem::Up(int id, glm::vec2 position, bool canceled) {
  Pointer& p = Find(id);
  if (!p.down) return;
  p.data.delta = position - p.lastPosition;
  p.data.position = position;
  p.down = false;
  GameObject* pressed = p.pressed.Get();
  if (pressed != nullptr) {
    if (auto* h = FindHandler<PointerUpHandler>(pressed)) h->OnPointerUp(p.data);
  }
  if (p.data.dragging && p.dragTarget) {
    if (DragHandler* h = FindHandler<DragHandler>(p.dragTarget.Get())) h->OnEndDrag(p.data);
  }
  if (!canceled && !p.data.dragging && p.pressed) {
    Graphic* hit = Raycast(position);
    GameObject* owner = nullptr;
    PointerClickHandler* click = hit ? FindHandler<PointerClickHandler>(&hit->gameObject(), &owner) : nullptr;
    if (click != nullptr && owner == p.pressed.Get()) click->OnPointerClick(p.data);
  }
  std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id && q.id != -1; });
}

}  // namespace engine
