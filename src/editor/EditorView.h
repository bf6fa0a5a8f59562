#pragma once
// The editor's view of the level: a free camera (orbit with the right button, pan with the
// middle one or shift and the right, zoom with the wheel, F to frame the selection) and the
// gizmo of the selected entry (move, rotate, scale; W, E, R), with snapping to the road's lanes
// and to a grid. Both work in the window's pixels; the gizmo edits through the session.

#include "editor/EditorSession.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class Camera;
}

namespace nalo::editor {

enum class GizmoMode { Move, Rotate, Scale };

struct Snapping {
  bool lanes = true;   // x to the nearest lane's centre
  int laneCount = 3;   // lanes across the road
  bool grid = true;    // y and z (and x without lanes) to the grid
  float gridStep = 0.5f;
  float angleStep = 15.f;  // degrees
  float scaleStep = 0.1f;
};

// The road's width across (x) in the course's coordinates: the level's road, else 8.
[[nodiscard]] float RoadWidth(const LevelDocument& level);
// A position snapped as `snapping` says, on a road `roadWidth` wide.
[[nodiscard]] glm::vec3 SnapPosition(glm::vec3 position, const Snapping& snapping, float roadWidth);

class EditorView {
 public:
  // Makes the editor's camera, kept across scene loads, looking down the road.
  void Create();
  // The camera draws while editing and stands aside during a play-test.
  void Follow(const EditorSession& session);
  // Camera and gizmo input of this frame (ImGui's mouse and keys, when no panel takes them),
  // then the gizmo drawn over the scene. Returns the entry picked by a click, if any.
  std::optional<size_t> Update(EditorSession& session, std::optional<size_t> selected, const Snapping& snapping);
  void Frame(const glm::vec3& target);

  GizmoMode mode = GizmoMode::Move;
  [[nodiscard]] glm::vec3 target() const { return target_; }

 private:
  [[nodiscard]] std::optional<glm::vec2> ToWindow(const glm::vec3& world) const;
  void Place();

  engine::Camera* camera_ = nullptr;
  glm::vec3 target_{0.f, 0.f, 20.f};
  float yaw_ = 35.f;     // degrees around y, 0 looks down +z
  float pitch_ = 35.f;   // degrees down from the horizon
  float distance_ = 30.f;
  int dragAxis_ = -1;  // the gizmo handle held, 0 x, 1 y, 2 z
  glm::vec2 dragStart_{0.f};
  glm::vec3 valueAtStart_{0.f};
};

}  // namespace nalo::editor
