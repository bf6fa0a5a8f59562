#pragma once
// Layout groups place their active children (in sibling order) inside their own rectangle,
// from the top-left corner: each child's anchors and pivot go to the top-left and its anchored
// position and size are set. Canvases lay out every group once per frame before drawing and
// hit-testing; Rebuild lays one out at once (after adding items from code).
// fitHeight / fitWidth make the group's own rectangle as tall / wide as its content (a
// scroll view's content).
//
//   HorizontalLayoutGroup  children side by side, each its own width (or the cell height of the
//                          group when controlChildHeight), spacing between;
//   VerticalLayoutGroup    children one below the other; controlChildWidth stretches them;
//   GridLayoutGroup        cells of cellSize with spacing, rows filled left to right, as many
//                          columns as fit, or a fixed count of columns or rows.

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
 public:
  static constexpr std::string_view TypeName = "LayoutGroup";
  static void Describe(FieldTable& f);

  glm::vec4 padding{0.f};  // left, right, top, bottom (canvas units)
  bool fitWidth = false;
  bool fitHeight = false;

  void Rebuild();

 protected:
  // Places the children; returns the content's size including padding.
  virtual glm::vec2 Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) = 0;
  // Places a child's top-left corner at (x, y) below the top-left inner corner, with `size`.
  static void Place(RectTransform& child, float x, float y, glm::vec2 size);

 private:
  std::vector<RectTransform*> scratch_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  static constexpr std::string_view TypeName = "HorizontalLayoutGroup";
  static void Describe(FieldTable& f);
  float spacing = 0.f;
  bool controlChildHeight = false;
  bool centerContent = false;  // centre the row horizontally when it is narrower than the group

 protected:
  glm::vec2 Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) override;
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  static constexpr std::string_view TypeName = "VerticalLayoutGroup";
  static void Describe(FieldTable& f);
  float spacing = 0.f;
  bool controlChildWidth = true;

 protected:
  glm::vec2 Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) override;
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  static constexpr std::string_view TypeName = "GridLayoutGroup";
  static void Describe(FieldTable& f);
  glm::vec2 cellSize{100.f};
  glm::vec2 spacing{0.f};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  bool centerCells = false;  // centre the block of columns horizontally

  // The number of columns the group uses for `count` children.
  [[nodiscard]] int Columns(int count, float innerWidth) const;

 protected:
  glm::vec2 Arrange(const std::vector<RectTransform*>& children, glm::vec2 inner) override;
};

}  // namespace engine
