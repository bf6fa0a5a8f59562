/*
 * Scrolls the content by its anchored y, where 0 shows the top and scrollRange() the bottom.
 * Dragging moves it directly and records a speed; after release OnUpdate glides on with that speed
 * until it fades or the content reaches an end. Clamp follows each of these moves to keep y in
 * range.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/data/Describe.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollRect::Describe(FieldTable& f) {
  f.Add("content", &ScrollRect::content)
      .Add("viewport", &ScrollRect::viewport)
      .Add("vertical", &ScrollRect::vertical)
      .Add("decelerationRate", &ScrollRect::decelerationRate);
}

RectTransform* ScrollRect::viewportRect() const { return viewport ? viewport.Get() : GetComponent<RectTransform>(); }

float ScrollRect::scrollRange() const {
  const RectTransform* view = viewportRect();
  if (!content || view == nullptr) return 0.f;
  return std::max(0.f, content->size().y - view->size().y);
}

float ScrollRect::verticalNormalizedPosition() const {
  const float range = scrollRange();
  if (!content || range <= 0) return 1.f;
  // Flipped because y grows towards the bottom: y 75 in a range of 300 gives 0.75.
  return 1.f - std::clamp(content->anchoredPosition.y / range, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  if (!content) return;
  content->anchoredPosition.y = (1.f - std::clamp(position, 0.f, 1.f)) * scrollRange();
  velocity_ = 0;
}

bool ScrollRect::IsPointInViewport(glm::vec2 screen) const {
  const RectTransform* view = viewportRect();
  return view != nullptr && view->ContainsScreenPoint(screen);
}

void ScrollRect::Clamp() {
  if (content) content->anchoredPosition.y = std::clamp(content->anchoredPosition.y, 0.f, scrollRange());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  // Touching a gliding list stops it.
  velocity_ = 0;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!vertical || !content) return;
  // The pointer moves in pixels, the content in canvas units: 30 pixels at scale 2 are 15 units.
  const float scale = content->frame().scale.y;
  const float step = e.delta.y / (scale != 0 ? scale : 1.f);
  content->anchoredPosition.y += step;
  Clamp();
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0) velocity_ = step / dt;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnUpdate() {
  if (dragging_ || velocity_ == 0.f || !content) return;
  // Real time: a list flung in a paused menu still glides.
  const float dt = Time::unscaledDeltaTime();
  // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: at
  // 0.135, half a second leaves about 37%.
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
  content->anchoredPosition.y += velocity_ * dt;
  if (std::abs(velocity_) < 1.f) velocity_ = 0;
  const float before = content->anchoredPosition.y;
  Clamp();
  // Clamp moved the content back, so it has hit an end and the glide is over.
  if (content->anchoredPosition.y != before) velocity_ = 0;
}

}  // namespace engine
