#pragma once
// RectTransform: the rectangle of a widget inside its parent's rectangle. Anchors (0..1 of the
// parent's rectangle) fix where the widget's corners hang; the anchored position moves the
// pivot from the anchors' reference point; the size delta is what the size adds to the anchors'
// span (with equal anchors it is the size itself). Units are canvas units (reference pixels of
// the canvas scaler). The object's Transform contributes its local scale (around the pivot);
// its position and rotation are not used for widgets.
//
// The outermost Canvas above a widget gives the root rectangle: the whole screen in canvas
// units. Sibling order is the Transform's: later siblings draw in front and are hit first.

#include "engine/base/Screen.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;

// Where a rectangle lies on screen: screen = origin + scale * local, local measured from the pivot.
struct RectFrame {
  glm::vec2 origin{0.f};  // screen pixels of the pivot
  glm::vec2 scale{1.f};   // screen pixels per local unit
  engine::Rect local;     // in local units, relative to the pivot
  [[nodiscard]] engine::Rect screenRect() const {
    return {origin.x + scale.x * local.x, origin.y + scale.y * local.y, scale.x * local.width,
            scale.y * local.height};
  }
};

class RectTransform : public Component {
 public:
  static constexpr std::string_view TypeName = "RectTransform";
  static void Describe(FieldTable& f);

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f};

  // Stretches to the parent's rectangle with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // The size in canvas units, from the parent's rectangle and the anchors.
  [[nodiscard]] glm::vec2 size() const;
  void SetSize(glm::vec2 size);

  [[nodiscard]] RectFrame frame() const;
  // The rectangle on screen, in pixels (origin bottom-left).
  [[nodiscard]] engine::Rect screenRect() const { return frame().screenRect(); }
  [[nodiscard]] glm::vec2 ScreenToLocal(glm::vec2 screen) const;
  [[nodiscard]] glm::vec2 LocalToScreen(glm::vec2 local) const;
  [[nodiscard]] bool ContainsScreenPoint(glm::vec2 screen) const { return screenRect().Contains(screen.x, screen.y); }

  // The outermost canvas this widget is drawn by (null when there is none above it).
  [[nodiscard]] Canvas* rootCanvas() const;
  [[nodiscard]] RectTransform* parentRect() const;

  [[nodiscard]] int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
};

}  // namespace engine
