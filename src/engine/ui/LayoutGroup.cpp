/*
 * Lays out a group's active children from its top-left corner. Rebuild collects them and hands
 * them, with the size left inside the padding, to the subclass's Arrange, which calls Place for
 * each child and returns the content's size without padding. Rebuild then adds the padding and, if
 * asked, fits the group to the sum. Arrange measures y downwards; Place turns that into
 * RectTransform's upward y.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LayoutGroup::Describe(FieldTable& f) {
  f.Add("padding", &LayoutGroup::padding).Add("fitWidth", &LayoutGroup::fitWidth).Add("fitHeight", &LayoutGroup::fitHeight);
}

// The child keeps its pivot and the position makes up for it: with pivot 0.5, a 100 by 40 child at
// (10, 20) gets (60, -40), so its corner still lands on the point asked for.
void LayoutGroup::Place(RectTransform& child, float x, float y, glm::vec2 size) {
  child.anchorMin = child.anchorMax = {0.f, 1.f};
  child.sizeDelta = size;
  child.anchoredPosition = {x + child.pivot.x * size.x, -(y + (1.f - child.pivot.y) * size.y)};
}

void LayoutGroup::Rebuild() {
  auto* own = GetComponent<RectTransform>();
  if (own == nullptr) return;
  std::vector<RectTransform*>& children = scratch_;  // reused: layouts run every frame
  children.clear();
  for (Transform* t : transform().children()) {
    if (!t->gameObject().activeSelf()) continue;
    if (auto* r = t->gameObject().GetComponent<RectTransform>()) children.push_back(r);
  }
  const glm::vec2 size = own->size();
  const glm::vec2 inner{std::max(0.f, size.x - padding.x - padding.y), std::max(0.f, size.y - padding.z - padding.w)};
  glm::vec2 content = Arrange(children, inner);
  content += glm::vec2(padding.x + padding.y, padding.z + padding.w);
  if (fitWidth || fitHeight) {
    // The children hang from the top-left anchor, so they follow that corner when the group is
    // resized after they were placed.
    own->SetSize({fitWidth ? content.x : size.x, fitHeight ? content.y : size.y});
  }
}

void HorizontalLayoutGroup::Describe(FieldTable& f) {
  LayoutGroup::Describe(f);
  f.Add("spacing", &HorizontalLayoutGroup::spacing)
      .Add("controlChildHeight", &HorizontalLayoutGroup::controlChildHeight)
      .Add("centerContent", &HorizontalLayoutGroup::centerContent);
}

glm::vec2 HorizontalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) {
  float total = 0, tallest = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    total += children[i]->sizeDelta.x + (i > 0 ? spacing : 0.f);
  }
  // Three children of width 100 with spacing 10 total 320; in an inner width of 400 centring
  // shifts them by 40. A row that is too wide starts at the left padding.
  float x = padding.x + (centerContent ? std::max(0.f, (inner.x - total) * 0.5f) : 0.f);
  for (RectTransform* c : children) {
    const glm::vec2 s{c->sizeDelta.x, controlChildHeight ? inner.y : c->sizeDelta.y};
    Place(*c, x, padding.z, s);
    x += s.x + spacing;
    tallest = std::max(tallest, s.y);
  }
  return {total, tallest};
}

void VerticalLayoutGroup::Describe(FieldTable& f) {
  LayoutGroup::Describe(f);
  f.Add("spacing", &VerticalLayoutGroup::spacing).Add("controlChildWidth", &VerticalLayoutGroup::controlChildWidth);
}

glm::vec2 VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) {
  float y = padding.z, widest = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    const glm::vec2 s{controlChildWidth ? inner.x : c->sizeDelta.x, c->sizeDelta.y};
    // A child wider than the inner width sticks out equally on both sides: 300 in 200 gives -50.
    const float x = padding.x + (controlChildWidth ? 0.f : (inner.x - s.x) * 0.5f);
    Place(*c, x, y, s);
    y += s.y + (i + 1 < children.size() ? spacing : 0.f);
    widest = std::max(widest, s.x);
  }
  // y began at the top padding, which Rebuild adds again.
  return {widest, y - padding.z};
}

void GridLayoutGroup::Describe(FieldTable& f) {
  LayoutGroup::Describe(f);
  f.Add("cellSize", &GridLayoutGroup::cellSize)
      .Add("spacing", &GridLayoutGroup::spacing)
      .Add("constraint", &GridLayoutGroup::constraint)
      .Add("constraintCount", &GridLayoutGroup::constraintCount)
      .Add("centerCells", &GridLayoutGroup::centerCells);
}

int GridLayoutGroup::Columns(int count, float innerWidth) const {
  const int n = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: return n;
    // Rounded up: 7 children in 3 rows need 3 columns.
    case GridConstraint::FixedRowCount: return std::max(1, (count + n - 1) / n);
    case GridConstraint::Flexible: break;
  }
  // n cells have only n - 1 gaps, so one spacing is added to the width before dividing: 320 wide
  // with cells of 100 and spacing 10 gives 330 / 110 = 3.
  const float step = cellSize.x + spacing.x;
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (step > 0 ? step : 1.f))));
}

glm::vec2 GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) {
  const int count = static_cast<int>(children.size());
  const int columns = Columns(count, inner.x);
  const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
  // Only columns that hold a child count, so 2 children in 5 columns are centred as a block of 2.
  // A short last row still starts at the block's left edge.
  const int used = std::min(columns, std::max(count, 1));
  const float blockWidth = used * cellSize.x + (used - 1) * spacing.x;
  const float left = padding.x + (centerCells ? std::max(0.f, (inner.x - blockWidth) * 0.5f) : 0.f);
  for (int i = 0; i < count; ++i) {
    const int col = i % columns, row = i / columns;
    Place(*children[static_cast<size_t>(i)], left + col * (cellSize.x + spacing.x),
          padding.z + row * (cellSize.y + spacing.y), cellSize);
  }
  return {blockWidth, rows == 0 ? 0.f : rows * cellSize.y + (rows - 1) * spacing.y};
}

}  // namespace engine
