// Gizmo moves snap across the road to the centre of a lane and along it to the grid.

#include "editor/EditorView.h"

#include <gtest/gtest.h>

namespace editor_test {
namespace {

using nalo::editor::Snapping;
using nalo::editor::SnapPosition;

TEST(Snapping, PositionsSnapToLaneCentresAcrossAndToTheGridAlong) {
  const struct {
    Snapping snapping;
    glm::vec3 in;
    glm::vec3 out;
  } cases[] = {
      {{.lanes = true, .laneCount = 4, .grid = true, .gridStep = 0.5f}, {0.3f, 0.1f, 12.26f}, {1, 0, 12.5f}},
      {{.lanes = true, .laneCount = 4, .grid = true, .gridStep = 0.5f}, {-3.9f, 0, 3}, {-3, 0, 3}},
      {{.lanes = true, .laneCount = 4, .grid = false}, {9, 0, 12.26f}, {3, 0, 12.26f}},  // past the edge: the outer lane
      {{.lanes = true, .laneCount = 3, .grid = false}, {0.2f, 0, 0}, {0, 0, 0}},
      {{.lanes = false, .grid = true, .gridStep = 0.25f}, {1.3f, 0, -0.1f}, {1.25f, 0, 0}},
      {{.lanes = false, .grid = false}, {1.3f, 0.2f, 7.77f}, {1.3f, 0.2f, 7.77f}},
  };
  for (const auto& c : cases) {
    const glm::vec3 out = SnapPosition(c.in, c.snapping, 8.f);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(out[axis], c.out[axis], 1e-5f) << c.in.x << " " << c.in.z;
  }
}

}  // namespace
}  // namespace editor_test
