/*
 * Turns the safe area from pixels into anchor fractions of the screen, on enable and on every
 * update, so the widget follows a change.
 */
#include "engine/ui/SafeArea.h"

#include "engine/base/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Apply() {
  auto* rect = GetComponent<RectTransform>();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (rect == nullptr || w <= 0 || h <= 0) return;
  const Rect area = Screen::safeArea();
  rect->anchorMin = {area.x / w, area.y / h};
  rect->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
  // Zero offsets leave the rectangle to the anchors alone.
  rect->anchoredPosition = {0.f, 0.f};
  rect->sizeDelta = {0.f, 0.f};
}

}  // namespace engine
