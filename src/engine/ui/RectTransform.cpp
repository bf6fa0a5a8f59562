/*
 * Resolves a widget's anchors, pivot and size into a place on screen. frame() is the base of it
 * all: it asks the parent's frame first, up to a root canvas or an object whose parent has no
 * rectangle, and applies this widget's values on the way back. Sizes, point conversions and hit
 * tests all go through it. Nothing is cached, so a changed field shows in the next call, and each
 * call walks up the parents again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/data/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>

namespace engine {

void RectTransform::Describe(FieldTable& f) {
  f.Add("anchorMin", &RectTransform::anchorMin)
      .Add("anchorMax", &RectTransform::anchorMax)
      .Add("pivot", &RectTransform::pivot)
      .Add("anchoredPosition", &RectTransform::anchoredPosition)
      .Add("sizeDelta", &RectTransform::sizeDelta);
}

// With left 10, right 30 and pivot 0.5 the size delta is -40 and the position -10: in a parent 200
// wide the pivot sits at 90 and the width is 160, so the left edge is at 10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot keeps its share of each inset.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

// Looks at the direct parent only; a plain object in between cuts the widget off from rectangles
// further up.
RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

RectFrame RectTransform::frame() const {
  RectFrame parentFrame;
  RectTransform* parent = parentRect();
  const Canvas* own = gameObject().GetComponent<Canvas>();
  if (own != nullptr && own->isRootCanvas()) {
    // A root canvas covers the screen; its scale turns canvas units into pixels.
    const float s = own->scaleFactor();
    RectFrame root;
    root.origin = {0.f, 0.f};
    root.scale = {s, s};
    if (own->renderMode == CanvasRenderMode::WorldSpace) {
      root.local = {-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y};
      root.origin = anchoredPosition * s;
      // In the world, a canvas unit is the transform's scale in world units, seen by the main
      // camera face on: labels over objects, not panels seen at a slant.
      if (const Camera* camera = Camera::main()) {
        const glm::vec3 at = camera->WorldToScreenPoint(transform().position());
        // Projects a second point, one canvas unit to the camera's right; its distance from the
        // first on screen is the pixels per unit. Behind the camera the scale becomes 0, which
        // collapses the canvas.
        const glm::vec3 right = camera->WorldToScreenPoint(transform().position() + camera->transform().right() * transform().lossyScale().x);
        const float pixels = at.z > 0 ? glm::length(glm::vec2(right) - glm::vec2(at)) : 0.f;
        root.origin = glm::vec2(at);
        root.scale = {pixels, pixels};
      }
    } else {
      root.local = {0.f, 0.f, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    }
    return root;
  }
  if (parent != nullptr) {
    parentFrame = parent->frame();
  } else {
    // Without a parent rectangle the screen itself is the parent, in pixels at scale 1.
    parentFrame.local = {0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  }
  const Rect& pr = parentFrame.local;
  // The parent's local rectangle starts at minus its pivot share: for a width of 200 and pivot
  // 0.5, x is -100 and an anchor of 0.25 lies at -50.
  const glm::vec2 a0{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
  const glm::vec2 a1{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
  const glm::vec2 sz = (a1 - a0) + sizeDelta;
  const glm::vec2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
  const glm::vec3 s = transform().localScale();
  RectFrame frame;
  frame.origin = parentFrame.origin + parentFrame.scale * pivotPos;
  // The local scale enters after the origin is fixed, so it grows the widget around its pivot and
  // passes on to the children.
  frame.scale = parentFrame.scale * glm::vec2(s.x, s.y);
  frame.local = {-sz.x * pivot.x, -sz.y * pivot.y, sz.x, sz.y};
  return frame;
}

glm::vec2 RectTransform::size() const {
  const RectFrame f = frame();
  return {f.local.width, f.local.height};
}

void RectTransform::SetSize(glm::vec2 size) {
  const glm::vec2 current = this->size();
  // The anchors' span stays as it is, so only the difference goes into the delta: span 300 and
  // delta -20 give 280, and asking for 100 makes the delta -200.
  sizeDelta += size - current;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
  // A zero scale, as for a world canvas behind the camera, would divide by zero, so 1 stands in.
  const RectFrame f = frame();
  return {(screen.x - f.origin.x) / (f.scale.x != 0 ? f.scale.x : 1.f),
          (screen.y - f.origin.y) / (f.scale.y != 0 ? f.scale.y : 1.f)};
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
  const RectFrame f = frame();
  return f.origin + f.scale * local;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    // No early exit: the last canvas found is the outermost.
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  }
  return found;
}

int RectTransform::siblingIndex() const { return transform().siblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { transform().SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { transform().SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { transform().SetAsLastSibling(); }

}  // namespace engine
