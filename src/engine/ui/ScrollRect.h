#pragma once
// ScrollRect: a scroll view. The content (a child of the viewport, anchored to the viewport's
// top) moves up and down under the viewport when dragged, or when the position is set; it is
// held inside its range (no scrolling when the content is shorter than the viewport). Give the
// viewport a RectMask so that items outside it are neither drawn nor hit.
// verticalNormalizedPosition: 1 shows the top of the content, 0 its bottom.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect final : public Component, public DragHandler {
 public:
  static constexpr std::string_view TypeName = "ScrollRect";
  static void Describe(FieldTable& f);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool vertical = true;
  float decelerationRate = 0.135f;  // share of the fling speed left after a second; 0: stops at once

  // How far the content can move, in canvas units (0 when it fits).
  [[nodiscard]] float scrollRange() const;
  [[nodiscard]] float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Whether a screen point lies inside the viewport.
  [[nodiscard]] bool IsPointInViewport(glm::vec2 screen) const;
  [[nodiscard]] RectTransform* viewportRect() const;

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 protected:
  void OnUpdate() override;

 private:
  void Clamp();
  float velocity_ = 0.f;  // canvas units per second
  bool dragging_ = false;
};

}  // namespace engine
