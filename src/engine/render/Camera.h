#pragma once
// Camera: looks along its object's forward (+z), with its up (+y) up the picture.
//
//   {"type": "Camera", "fields": {"fieldOfView": 60, "backgroundColor": "#8EC9F0"}}
//
// Base cameras draw in order of `depth` (lower first), each clearing its viewport as
// `clearFlags` says and drawing the objects whose layer is in its `cullingMask`. An overlay
// camera draws only as part of a base camera's stack: right after that camera, over its picture,
// with a fresh depth buffer (so the overlay's objects are never hidden by the scene's). The
// celebration particles of the menus use one.
//
// Screen space: pixels, origin bottom-left, over the Screen (Screen::width x Screen::height).
// Points given or returned with a z carry the distance in front of the camera, along its
// forward, in units.

#include "engine/data/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/physics/LayerMask.h"
#include "engine/base/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace engine {

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
  [[nodiscard]] glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };
enum class CameraRenderType { Base, Overlay };

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::array<std::pair<CameraClearFlags, std::string_view>, 3> entries{
      {{CameraClearFlags::SolidColor, "SolidColor"},
       {CameraClearFlags::DepthOnly, "DepthOnly"},
       {CameraClearFlags::Nothing, "Nothing"}}};
};
template <>
struct EnumNames<CameraRenderType> {
  static constexpr std::array<std::pair<CameraRenderType, std::string_view>, 2> entries{
      {{CameraRenderType::Base, "Base"}, {CameraRenderType::Overlay, "Overlay"}}};
};

class Camera : public Component {
 public:
  static constexpr std::string_view TypeName = "Camera";
  static void Describe(FieldTable& f);

  // The first live camera whose object is tagged "MainCamera"; null when there is none.
  [[nodiscard]] static Camera* main();
  // Every live camera, in the order they became live.
  [[nodiscard]] static std::span<Camera* const> allCameras();

  [[nodiscard]] bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  [[nodiscard]] float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees);
  [[nodiscard]] float orthographicSize() const { return orthographicSize_; }  // half the height seen, units
  void SetOrthographicSize(float halfHeight);
  [[nodiscard]] float nearClipPlane() const { return near_; }
  [[nodiscard]] float farClipPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane);

  [[nodiscard]] CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  [[nodiscard]] Color backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }
  [[nodiscard]] float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  [[nodiscard]] CameraRenderType renderType() const { return renderType_; }
  void SetRenderType(CameraRenderType type) { renderType_ = type; }
  [[nodiscard]] LayerMask cullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
  // Where on the screen it draws, as fractions of the screen: x, y (from the bottom-left), width, height.
  [[nodiscard]] glm::vec4 viewport() const { return viewport_; }
  void SetViewport(const glm::vec4& rect) { viewport_ = rect; }

  [[nodiscard]] Rect pixelRect() const;  // the viewport in screen pixels
  [[nodiscard]] float aspect() const;    // width over height of the viewport

  // Into OpenGL's clip space; the view matrix maps world space to an eye space that looks
  // along -z (right-handed, as GL expects).
  [[nodiscard]] glm::mat4 projectionMatrix() const;
  [[nodiscard]] glm::mat4 worldToCameraMatrix() const;

  [[nodiscard]] glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  [[nodiscard]] glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Viewport space: 0..1 over the viewport, origin bottom-left.
  [[nodiscard]] glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  [[nodiscard]] glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
  // From the near plane through the screen point (perspective: from the camera's position).
  [[nodiscard]] Ray ScreenPointToRay(const glm::vec2& screen) const;

  // The overlay cameras stacked on this base camera, drawn in this order. Cameras that are gone
  // or not live are skipped when drawing.
  [[nodiscard]] const std::vector<Ref<Camera>>& cameraStack() const { return stack_; }
  // Adds an overlay camera once (a second add, a base camera or this camera itself is refused
  // with a log line). Returns whether it is in the stack afterwards.
  bool AddToStack(Camera& overlay);
  bool RemoveFromStack(const Camera& overlay);
  [[nodiscard]] bool StackContains(const Camera& overlay) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60.f;
  float orthographicSize_ = 5.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color background_{0.19f, 0.3f, 0.47f, 1.f};
  float depth_ = 0.f;
  CameraRenderType renderType_ = CameraRenderType::Base;
  LayerMask cullingMask_ = LayerMask::All();
  glm::vec4 viewport_{0.f, 0.f, 1.f, 1.f};
  std::vector<Ref<Camera>> stack_;
};

}  // namespace engine
