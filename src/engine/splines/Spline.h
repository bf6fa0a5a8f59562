#pragma once
// Spline: a curve through control points in its object's space, Bezier (each point has an in and
// an out handle, offsets from the point) or linear (straight pieces), open or closed.
//
//   {"type": "Spline", "fields": {"interpolation": "Bezier",
//                                 "points": [{"id": 1, "position": [0, 0, 0]}, {"id": 2, "position": [0, 0, 25]}]}}
//
// Positions along the curve are asked for by relative position (0 at the start, 1 at the end)
// or by distance; both go through an arc-length table, so that relative position 0.5 is half
// the length along the curve to a small tolerance (ArcSamplesPerSegment samples each piece).
// The table is rebuilt lazily after any change.
//
// A point with automatic handles gets them from its neighbours (along the line from the one
// before to the one after, `autoHandleDistance` of each piece's length); handles set by hand
// count only once automatic handles are off. Points keep an id for the life of the spline, so
// that owners (path parts) can hold on to them while others are added or deleted.

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class SplineInterpolation { Bezier, Linear };

template <>
struct EnumNames<SplineInterpolation> {
  static constexpr std::array<std::pair<SplineInterpolation, std::string_view>, 2> entries{
      {{SplineInterpolation::Bezier, "Bezier"}, {SplineInterpolation::Linear, "Linear"}}};
};

struct SplineControlPoint {
  static void Describe(FieldTable& f);
  int id = 0;                  // unique within its spline, never reused
  glm::vec3 position{0.f};     // in the spline's space
  glm::vec3 inHandle{0.f};     // offset from the position, towards the previous point
  glm::vec3 outHandle{0.f};    // offset from the position, towards the next point
  bool autoHandles = true;
  float autoHandleDistance = 0.33f;  // share of the neighbouring piece's length
};

class Spline : public Component {
 public:
  static constexpr std::string_view TypeName = "Spline";
  static void Describe(FieldTable& f);
  static constexpr int ArcSamplesPerSegment = 64;

  SplineInterpolation interpolation = SplineInterpolation::Bezier;
  bool closed = false;

  [[nodiscard]] int controlPointCount() const { return static_cast<int>(points_.size()); }
  [[nodiscard]] const std::vector<SplineControlPoint>& controlPoints() const { return points_; }
  // Null when the spline has no point of that id.
  [[nodiscard]] const SplineControlPoint* FindPoint(int id) const;
  [[nodiscard]] int IndexOf(int id) const;  // -1 when none

  // Appends a point; returns its id.
  int AddControlPoint(const glm::vec3& localPosition);
  int AddControlPointWorld(const glm::vec3& worldPosition);
  // Edits of a point by id; an unknown id changes nothing (false).
  bool SetPosition(int id, const glm::vec3& localPosition);
  bool SetHandles(int id, const glm::vec3& in, const glm::vec3& out);
  bool SetInHandle(int id, const glm::vec3& in);
  bool SetOutHandle(int id, const glm::vec3& out);
  bool SetAutoHandles(int id, bool automatic);
  bool SetAutoHandleDistance(int id, float share);
  bool DeleteControlPoint(int id);
  void ClearControlPoints();
  // Marks the arc-length table out of date after edits made through other means.
  void Refresh() { dirty_ = true; }

  // Total length in the spline's own units (0 with fewer than two points).
  [[nodiscard]] float length() const;
  // Distance along the spline of a point (0 for an unknown id).
  [[nodiscard]] float DistanceOfPoint(int id) const;
  // Distance -> relative position, clamped to 0..1; 0 when the spline has no length.
  [[nodiscard]] float DistanceToPercent(float distance) const;
  [[nodiscard]] float PercentToDistance(float percent) const;
  // In the spline's own space; relative positions are clamped to 0..1. A spline of one point
  // answers that point, without points the origin; tangents are unit length (forward +z when
  // there is no direction).
  [[nodiscard]] glm::vec3 EvaluatePosition(float percent) const;
  [[nodiscard]] glm::vec3 EvaluateTangent(float percent) const;
  // The same in world space, through the object's transform.
  [[nodiscard]] glm::vec3 EvaluateWorldPosition(float percent) const;
  [[nodiscard]] glm::vec3 EvaluateWorldTangent(float percent) const;

 private:
  struct Piece {
    std::array<glm::vec3, 4> bezier;  // P0..P3; linear pieces use P0 and P3
  };
  void Rebuild() const;
  [[nodiscard]] SplineControlPoint* Find(int id);
  [[nodiscard]] int segmentCount() const;
  [[nodiscard]] glm::vec3 PieceHandleOut(int index) const;
  [[nodiscard]] glm::vec3 PieceHandleIn(int index) const;
  // Piece index and local parameter of a distance.
  [[nodiscard]] std::pair<int, float> Locate(float distance) const;

  std::vector<SplineControlPoint> points_;
  int nextId_ = 1;

  mutable bool dirty_ = true;
  mutable std::vector<Piece> pieces_;
  mutable std::vector<float> arc_;  // cumulative length at each sample, ArcSamplesPerSegment per piece, plus one
  mutable float length_ = 0.f;
};

}  // namespace engine
