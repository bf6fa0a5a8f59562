/*
 * Turns one frame's mouse and keyboard state into camera motion, a picked entry or a drag on a
 * gizmo handle. Update works in a fixed order: it moves the camera, projects the handles through
 * it, then tests clicks and drags against those projected ends. The camera is stored as a target,
 * two angles and a distance, from which Place derives the transform. A drag remembers its starting
 * value and mouse position across frames, and its edits reach the session as mergeable commands,
 * sealed when a handle is grabbed and when the button is released.
 */
#include "editor/EditorView.h"

#include "editor/LevelCheck.h"
#include "engine/base/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <SDL_scancode.h>
#include <imgui.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace nalo::editor {
namespace {

constexpr float kHandleLength = 2.f;   // units
constexpr float kHandleGrab = 10.f;    // pixels
constexpr float kPickRadius = 40.f;    // pixels
constexpr ImU32 kAxisColours[] = {IM_COL32(230, 70, 70, 255), IM_COL32(90, 210, 90, 255), IM_COL32(80, 140, 240, 255)};

// A step of zero or less turns snapping off, which is how the drag code disables it. With a step
// of 0.5, 1.3 is 2.6 steps, rounds to 3 and gives 1.5.
float Snap(float value, float step) { return step > 0 ? std::round(value / step) * step : value; }

// Clamping t to 0..1 makes points beyond an end measure to that end. The floor under the squared
// length avoids dividing by zero when a and b coincide.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
  return glm::length(p - (a + ab * t));
}

}  // namespace

// Uses the x scale of the first road entry that has a numeric one in a three-part scale; road
// entries without it are passed over.
float RoadWidth(const LevelDocument& level) {
  for (const Document& entry : level.objects()) {
    if (!entry.is_object() || entry.value("prefab", Document()) != kRoadPrefab) continue;
    const Document scale = entry.value("scale", Document());
    if (scale.is_array() && scale.size() == 3 && scale[0].is_number()) return scale[0].get<float>();
  }
  return 8.f;
}

glm::vec3 SnapPosition(glm::vec3 p, const Snapping& snapping, float roadWidth) {
  if (snapping.grid) p = {Snap(p.x, snapping.gridStep), Snap(p.y, snapping.gridStep), Snap(p.z, snapping.gridStep)};
  // Lanes come after the grid, so x ends on a lane centre even with both on. With width 8 and 3
  // lanes, a lane is 2.667 wide; x = 3 gives floor(7 / 2.667) = 2 and the centre -4 + 2.667 * 2.5
  // = 2.667. Positions off the road clamp to the outer lanes.
  if (snapping.lanes && snapping.laneCount > 0) {
    const float lane = roadWidth / static_cast<float>(snapping.laneCount);
    const float index = std::clamp(std::floor((p.x + roadWidth / 2) / lane), 0.f, static_cast<float>(snapping.laneCount - 1));
    p.x = -roadWidth / 2 + lane * (index + 0.5f);
  }
  return p;
}

void EditorView::Create() {
  engine::GameObject& object = engine::World::Current().CreateObject("Editor Camera");
  engine::World::Current().KeepAcrossSceneLoads(object);
  camera_ = object.AddComponent<engine::Camera>();
  camera_->SetDepth(100);
  camera_->SetBackgroundColor(engine::Color{0.36f, 0.42f, 0.5f, 1.f});
  camera_->SetClipPlanes(0.1f, 1000.f);
  Place();
}

void EditorView::Follow(const EditorSession& session) {
  if (camera_ != nullptr) camera_->SetEnabled(!session.playing());
}

void EditorView::Frame(const glm::vec3& target) {
  target_ = target;
  // Framing only brings the camera closer: 30 becomes 25, while 10 stays 10.
  distance_ = std::min(distance_, 25.f);
  Place();
}

void EditorView::Place() {
  if (camera_ == nullptr) return;
  const float yaw = glm::radians(yaw_);
  const float pitch = glm::radians(pitch_);
  // Unit vector from the target to the eye. At yaw and pitch 0 it is (0, 0, -1), so the camera
  // sits behind the target and looks down +z; a positive pitch lifts it.
  const glm::vec3 back(-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
  camera_->transform().SetPosition(target_ + back * distance_);
  camera_->transform().LookAt(target_);
}

// Gives none for points level with or behind the camera. The y flip is needed because the engine's
// screen y runs opposite to ImGui's mouse and drawing coordinates. Needs camera_ to be set.
std::optional<glm::vec2> EditorView::ToWindow(const glm::vec3& world) const {
  const glm::vec3 screen = camera_->WorldToScreenPoint(world);
  if (screen.z <= 0) return std::nullopt;
  return glm::vec2(screen.x, static_cast<float>(engine::Screen::height()) - screen.y);
}

std::optional<size_t> EditorView::Update(EditorSession& session, std::optional<size_t> selected, const Snapping& snapping) {
  if (camera_ == nullptr || session.playing()) return std::nullopt;
  ImGuiIO& io = ImGui::GetIO();
  const glm::vec2 mouse(io.MousePos.x, io.MousePos.y);
  const glm::vec2 delta(io.MouseDelta.x, io.MouseDelta.y);
  const bool free = !io.WantCaptureMouse;

  // The camera.
  const bool pan = ImGui::IsMouseDown(ImGuiMouseButton_Middle) || (io.KeyShift && ImGui::IsMouseDown(ImGuiMouseButton_Right));
  if (free && pan) {
    const glm::vec3 right = camera_->transform().right();
    const glm::vec3 up = camera_->transform().up();
    // Scaling by distance keeps the pan in step with the zoom: at distance 30, 10 pixels shift the
    // target 0.45 units. The signs make the scene follow the pointer.
    target_ += (-right * delta.x + up * delta.y) * distance_ * 0.0015f;
  } else if (free && ImGui::IsMouseDown(ImGuiMouseButton_Right)) {
    yaw_ += delta.x * 0.3f;
    // Stopping short of 90 degrees keeps the view from turning vertical, where the look-at has no
    // unique up direction.
    pitch_ = std::clamp(pitch_ + delta.y * 0.3f, -10.f, 89.f);
  }
  if (free && io.MouseWheel != 0) distance_ = std::clamp(distance_ * std::pow(0.9f, io.MouseWheel), 2.f, 400.f);
  if (!io.WantCaptureKeyboard) {
    if (ImGui::IsKeyPressed(SDL_SCANCODE_W, false)) mode = GizmoMode::Move;
    if (ImGui::IsKeyPressed(SDL_SCANCODE_E, false)) mode = GizmoMode::Rotate;
    if (ImGui::IsKeyPressed(SDL_SCANCODE_R, false)) mode = GizmoMode::Scale;
  }
  Place();

  // The gizmo: three handles along the parent's axes, from the selected entry's position.
  engine::GameObject* live = selected ? session.LiveEntry(*selected) : nullptr;
  std::optional<size_t> picked;
  if (live == nullptr) dragAxis_ = -1;
  glm::vec2 ends[3];
  std::optional<glm::vec2> origin;
  if (live != nullptr) {
    const engine::Transform* parent = live->transform().parent();
    // The document stores values local to the parent, so the handles follow the parent's rotation
    // and each matches one component of the stored position.
    const glm::quat axes = parent != nullptr ? parent->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 at = live->transform().position();
    origin = ToWindow(at);
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    for (int axis = 0; axis < 3 && origin; ++axis) {
      glm::vec3 direction(0.f);
      direction[axis] = 1.f;
      const std::optional<glm::vec2> end = ToWindow(at + axes * direction * kHandleLength);
      // A tip behind the camera falls back to the origin, leaving a handle of zero length.
      ends[axis] = end.value_or(*origin);
      draw->AddLine({origin->x, origin->y}, {ends[axis].x, ends[axis].y}, kAxisColours[axis], dragAxis_ == axis ? 5.f : 3.f);
      if (mode == GizmoMode::Scale) {
        draw->AddRectFilled({ends[axis].x - 5, ends[axis].y - 5}, {ends[axis].x + 5, ends[axis].y + 5}, kAxisColours[axis]);
      } else {
        draw->AddCircleFilled({ends[axis].x, ends[axis].y}, 6.f, kAxisColours[axis]);
      }
    }
    if (origin && mode == GizmoMode::Rotate) draw->AddCircle({origin->x, origin->y}, 40.f, kAxisColours[1], 0, 2.f);
  }

  if (free && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
    dragAxis_ = -1;
    for (int axis = 0; axis < 3 && origin; ++axis) {
      // Where handles overlap the last axis wins, so a click near the shared origin takes z.
      if (DistanceToSegment(mouse, *origin, ends[axis]) < kHandleGrab) dragAxis_ = axis;
    }
    if (dragAxis_ >= 0) {
      dragStart_ = mouse;
      const Placement what = mode == GizmoMode::Move ? Placement::Position : mode == GizmoMode::Rotate ? Placement::Rotation : Placement::Scale;
      // Later frames add the whole mouse travel to this starting value. Adding to the last snapped
      // result instead would round small movements away.
      valueAtStart_ = session.PlacementOf(*selected, what);
      session.SealMerging();
    } else {
      // A click elsewhere picks the entry drawn nearest to it.
      float best = kPickRadius;
      // Since best starts at the pick radius, entries 40 pixels away or more never qualify, and a
      // click on empty space returns none.
      for (size_t i = 0; i < session.link().size(); ++i) {
        const engine::GameObject* entry = session.link().entry(i);
      const std::optional<glm::vec2> p = entry ? ToWindow(entry->transform().position()) : std::nullopt;
        if (p && glm::length(*p - mouse) < best) {
          best = glm::length(*p - mouse);
          picked = i;
        }
      }
    }
  }
  if (dragAxis_ >= 0 && ImGui::IsMouseDown(ImGuiMouseButton_Left) && live != nullptr && origin) {
    const glm::vec2 screenAxis = ends[dragAxis_] - *origin;
    // A handle pointing almost at the camera covers hardly any pixels; the floor of 1 keeps the
    // divisions below finite. A 2 unit handle drawn 80 pixels long turns 40 pixels of travel into
    // 1 unit.
    const float pixels = std::max(glm::length(screenAxis), 1.f);
    const float along = glm::dot(mouse - dragStart_, screenAxis / pixels) * kHandleLength / pixels;
    glm::vec3 value = valueAtStart_;
    if (mode == GizmoMode::Move) {
      value[dragAxis_] += along;
      // The whole position is snapped, not just the dragged axis, so a drag along z can also move
      // x to a lane centre.
      value = SnapPosition(value, snapping, RoadWidth(session.level()));
      session.Place(*selected, Placement::Position, value, true);
    } else if (mode == GizmoMode::Rotate) {
      // Rotation follows horizontal travel whichever handle is held: 60 pixels add 30 degrees.
      value[dragAxis_] += (mouse.x - dragStart_.x) * 0.5f;
      value[dragAxis_] = Snap(value[dragAxis_], snapping.grid ? snapping.angleStep : 0.f);
      session.Place(*selected, Placement::Rotation, value, true);
    } else {
      value[dragAxis_] = std::max(0.01f, value[dragAxis_] + along);
      value[dragAxis_] = Snap(value[dragAxis_], snapping.grid ? snapping.scaleStep : 0.f);
      session.Place(*selected, Placement::Scale, value, true);
    }
  }
  // The panels' claim on the mouse is not consulted here, so releasing over a panel still ends the
  // drag.
  if (!ImGui::IsMouseDown(ImGuiMouseButton_Left) && dragAxis_ >= 0) {
    dragAxis_ = -1;
    session.SealMerging();
  }
  return picked;
}

}  // namespace nalo::editor
