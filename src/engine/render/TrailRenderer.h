#pragma once
// TrailRenderer: a ribbon that follows its object, drawn facing the camera.
//
//   {"type": "TrailRenderer", "fields": {"time": 0.5, "startWidth": 0.3, "endWidth": 0,
//                                        "startColor": "#FFFFFF", "endColor": "#FFFFFF00"}}
//
// It records the object's world position after every after-update step of the frame (its
// execution order is late): a new point once the object has moved `minVertexDistance` from the
// last one. Points older than `time` seconds fall off the end. Clear() forgets every point, so
// that a trail shown again does not draw a streak from where it was hidden.

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <deque>
#include <memory>

namespace engine {

class TrailRenderer : public Component {
 public:
  static constexpr std::string_view TypeName = "TrailRenderer";
  static constexpr int ExecutionOrder = 10001;  // after the follow camera and everything else
  static void Describe(FieldTable& f);

  float time = 1.f;          // seconds a point stays
  float startWidth = 0.2f;   // units, at the object
  float endWidth = 0.f;      // units, at the oldest point
  Color startColor = Color::White();
  Color endColor{1.f, 1.f, 1.f, 0.f};
  float minVertexDistance = 0.05f;  // units
  bool emitting = true;             // false: no new points, the old ones still fade
  bool useUnscaledTime = false;
  std::shared_ptr<Texture> texture;  // along the ribbon: u from the head (0) to the tail (1)
  BlendMode blend = BlendMode::Transparent;

  struct Point {
    glm::vec3 position;
    double time;  // when it was laid, in the clock the trail runs on
  };

  void Clear();
  [[nodiscard]] int positionCount() const { return static_cast<int>(points_.size()); }
  [[nodiscard]] const std::deque<Point>& points() const { return points_; }
  // The clock the points are aged on: game time, or real time with useUnscaledTime.
  [[nodiscard]] double now() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  std::deque<Point> points_;  // oldest first
};

}  // namespace engine
