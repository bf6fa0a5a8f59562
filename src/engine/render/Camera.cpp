/*
 * Converts points between world, viewport and screen pixels, and keeps the camera's lens settings,
 * its stack of overlays and its entry in the registry of live cameras. Points go to the screen
 * through the view and projection matrices; the way back rebuilds them from the lens settings and
 * the transform, without inverting a matrix. In both directions z is the distance along the
 * camera's forward, not a clip depth, which is what lets one undo the other.
 */
#include "engine/render/Camera.h"

#include "engine/data/Describe.h"
#include "engine/render/RenderRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// The fields are bound directly, so values loaded through this table bypass the clamps in the
// setters; code that uses them in a projection has to apply its own limits.
void Camera::Describe(FieldTable& f) {
  f.Add("orthographic", &Camera::orthographic_)
      .Add("fieldOfView", &Camera::fieldOfView_)
      .Add("orthographicSize", &Camera::orthographicSize_)
      .Add("nearClipPlane", &Camera::near_)
      .Add("farClipPlane", &Camera::far_)
      .Add("clearFlags", &Camera::clearFlags_)
      .Add("backgroundColor", &Camera::background_)
      .Add("depth", &Camera::depth_)
      .Add("renderType", &Camera::renderType_)
      .Add("cullingMask", &Camera::cullingMask_)
      .Add("viewport", &Camera::viewport_)
      .Add("cameraStack", &Camera::stack_);
}

Camera* Camera::main() {
  for (Camera* camera : RenderRegistry::Live().cameras.items()) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::span<Camera* const> Camera::allCameras() { return RenderRegistry::Live().cameras.items(); }

void Camera::OnEnable() {
  RenderRegistry::Live().cameras.Add(this);
  // An overlay stacked on a base camera later (a celebration's camera) takes no allocation.
  if (renderType() == CameraRenderType::Base) stack_.reserve(std::max<size_t>(stack_.size(), 4));
}
void Camera::OnDisable() { RenderRegistry::Live().cameras.Remove(this); }

// The projection uses the tangent of half this angle, which is zero at 0 degrees and unbounded at
// 180, so both ends are kept out of reach.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 0.01f, 179.f); }
void Camera::SetOrthographicSize(float halfHeight) { orthographicSize_ = std::max(1e-4f, halfHeight); }

// The near plane is settled first because the far one is measured from it: (5, 2) becomes near 5
// and far 5.001.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  near_ = std::max(1e-4f, nearPlane);
  far_ = std::max(near_ + 1e-3f, farPlane);
}

// On an 800 x 600 screen, a viewport of (0.5, 0, 0.5, 1) gives x 400, y 0, width 400 and height
// 600.
Rect Camera::pixelRect() const {
  const auto w = static_cast<float>(Screen::width());
  const auto h = static_cast<float>(Screen::height());
  return {viewport_.x * w, viewport_.y * h, viewport_.z * w, viewport_.w * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A viewport without height counts as square, which avoids a division by zero.
  return r.height > 0 ? r.width / r.height : 1.f;
}

glm::mat4 Camera::projectionMatrix() const {
  // Values straight from a file are not checked on the way in; keep the matrix finite.
  const float n = std::max(1e-4f, near_);
  const float f = std::max(n + 1e-3f, far_);
  const float a = std::max(1e-4f, aspect());
  if (orthographic_) {
    const float h = std::max(1e-4f, orthographicSize_);
    return glm::ortho(-h * a, h * a, -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView_, 0.01f, 179.f)), a, n, f);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The placement without scale: a scaled camera object still sees the world at its size.
  const Transform& t = transform();
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  // This world is left-handed with the camera looking along +z; GL's eye space is right-handed
  // looking along -z. Flipping z is the whole difference.
  return glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 clip = projectionMatrix() * worldToCameraMatrix() * glm::vec4(world, 1.f);
  // In perspective, w is the distance in front of the camera: zero in the camera's own plane and
  // negative behind it. Behind the camera x and y therefore come out mirrored, and callers must
  // check for a negative z.
  const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  const Transform& t = transform();
  const float distance = glm::dot(world - t.position(), t.forward());
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// With a 60 degree field of view and aspect 1, viewport (1, 0.5) at z 10 lies tan(30°) * 10, about
// 5.77 units, right of the camera's axis. In perspective a z of 0 gives the camera's position for
// any x and y.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  const float nx = v.x * 2.f - 1.f;
  const float ny = v.y * 2.f - 1.f;
  const float a = aspect();
  glm::vec3 local;
  if (orthographic_) {
    local = {nx * orthographicSize_ * a, ny * orthographicSize_, v.z};
  } else {
    const float half = std::tan(glm::radians(std::clamp(fieldOfView_, 0.01f, 179.f)) * 0.5f);
    local = {nx * half * a * v.z, ny * half * v.z, v.z};
  }
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Rect r = pixelRect();
  // An empty viewport has no fractions to compute, so its centre is used.
  const float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
  const float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, near_});
  const Transform& t = transform();
  // Orthographic lines of sight are parallel; perspective ones spread out from the camera's
  // position.
  if (orthographic_) return {onNear, t.forward()};
  return {onNear, glm::normalize(onNear - t.position())};
}

bool Camera::AddToStack(Camera& overlay) {
  if (&overlay == this) {
    Log::Error("Camera '{}' cannot be stacked on itself.", gameObject().name());
    return false;
  }
  if (overlay.renderType() != CameraRenderType::Overlay) {
    Log::Error("Camera '{}' is a base camera; only overlay cameras go in a stack (on '{}').", overlay.gameObject().name(),
               gameObject().name());
    return false;
  }
  // A camera already in the stack counts as success: it keeps its place in the drawing order and
  // nothing is logged.
  if (StackContains(overlay)) return true;
  // Dropping references that no longer resolve keeps the list from growing as overlays come and
  // go.
  std::erase_if(stack_, [](const Ref<Camera>& c) { return !c; });
  stack_.emplace_back(&overlay);
  return true;
}

bool Camera::RemoveFromStack(const Camera& overlay) {
  const auto before = stack_.size();
  std::erase_if(stack_, [&](const Ref<Camera>& c) { return c.Get() == &overlay; });
  return stack_.size() != before;
}

bool Camera::StackContains(const Camera& overlay) const {
  return std::any_of(stack_.begin(), stack_.end(), [&](const Ref<Camera>& c) { return c.Get() == &overlay; });
}

}  // namespace engine
