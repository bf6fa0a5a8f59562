/*
 * Keeps a list of control points and answers questions about the curve through them by distance
 * travelled rather than by raw curve parameter. Edits change points and set a dirty flag; the next
 * query rebuilds one cubic Bezier per segment and a table of running lengths. A percent is turned
 * into a distance, the table turns that into a piece and a local t, and the Bezier is evaluated
 * there. This happens in local space, and the World variants pass through the transform.
 */
#include "engine/splines/Spline.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void SplineControlPoint::Describe(FieldTable& f) {
  f.Add("id", &SplineControlPoint::id)
      .Add("position", &SplineControlPoint::position)
      .Add("inHandle", &SplineControlPoint::inHandle)
      .Add("outHandle", &SplineControlPoint::outHandle)
      .Add("autoHandles", &SplineControlPoint::autoHandles)
      .Add("autoHandleDistance", &SplineControlPoint::autoHandleDistance);
}

// Only the points and settings are listed; the pieces and the length table are derived from them.
void Spline::Describe(FieldTable& f) {
  Component::Describe(f);
  f.Add("interpolation", &Spline::interpolation)
      .Add("closed", &Spline::closed)
      .Add("points", &Spline::points_)
      .Add("nextId", &Spline::nextId_);
}

namespace {

glm::vec3 Bezier(const std::array<glm::vec3, 4>& p, float t) {
  const float u = 1.f - t;
  return u * u * u * p[0] + 3.f * u * u * t * p[1] + 3.f * u * t * t * p[2] + t * t * t * p[3];
}

glm::vec3 BezierDerivative(const std::array<glm::vec3, 4>& p, float t) {
  const float u = 1.f - t;
  return 3.f * u * u * (p[1] - p[0]) + 6.f * u * t * (p[2] - p[1]) + 3.f * t * t * (p[3] - p[2]);
}

// A vector too short to have a reliable direction gives the fallback instead of a division by
// nearly zero.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : fallback;
}

}  // namespace

const SplineControlPoint* Spline::FindPoint(int id) const {
  auto it = std::find_if(points_.begin(), points_.end(), [id](const SplineControlPoint& p) { return p.id == id; });
  return it == points_.end() ? nullptr : &*it;
}

// Reuses the const search; dropping const is fine because this object is itself not const here.
SplineControlPoint* Spline::Find(int id) { return const_cast<SplineControlPoint*>(std::as_const(*this).FindPoint(id)); }

int Spline::IndexOf(int id) const {
  const SplineControlPoint* p = FindPoint(id);
  // The points lie in one contiguous vector, so the pointer difference is the index.
  return p == nullptr ? -1 : static_cast<int>(p - points_.data());
}

int Spline::AddControlPoint(const glm::vec3& localPosition) {
  // Ids read from a file may run past the stored counter (a hand-edited level): never reuse one.
  for (const auto& p : points_) nextId_ = std::max(nextId_, p.id + 1);
  SplineControlPoint point;
  point.id = nextId_++;
  point.position = localPosition;
  points_.push_back(point);
  dirty_ = true;
  return point.id;
}

int Spline::AddControlPointWorld(const glm::vec3& worldPosition) {
  return AddControlPoint(transform().InverseTransformPoint(worldPosition));
}

// The shared route for the setters: an unknown id returns false and leaves the curve untouched,
// while a successful edit marks it for rebuilding.
template <class Edit>
static bool EditPoint(SplineControlPoint* p, bool& dirty, Edit edit) {
  if (p == nullptr) return false;
  edit(*p);
  dirty = true;
  return true;
}

bool Spline::SetPosition(int id, const glm::vec3& v) {
  return EditPoint(Find(id), dirty_, [&](SplineControlPoint& p) { p.position = v; });
}
bool Spline::SetHandles(int id, const glm::vec3& in, const glm::vec3& out) {
  return EditPoint(Find(id), dirty_, [&](SplineControlPoint& p) { p.inHandle = in, p.outHandle = out; });
}
bool Spline::SetInHandle(int id, const glm::vec3& v) {
  return EditPoint(Find(id), dirty_, [&](SplineControlPoint& p) { p.inHandle = v; });
}
bool Spline::SetOutHandle(int id, const glm::vec3& v) {
  return EditPoint(Find(id), dirty_, [&](SplineControlPoint& p) { p.outHandle = v; });
}
bool Spline::SetAutoHandles(int id, bool automatic) {
  return EditPoint(Find(id), dirty_, [&](SplineControlPoint& p) { p.autoHandles = automatic; });
}
bool Spline::SetAutoHandleDistance(int id, float share) {
  return EditPoint(Find(id), dirty_, [&](SplineControlPoint& p) { p.autoHandleDistance = share; });
}

bool Spline::DeleteControlPoint(int id) {
  const int index = IndexOf(id);
  if (index < 0) return false;
  points_.erase(points_.begin() + index);
  dirty_ = true;
  return true;
}

void Spline::ClearControlPoints() {
  points_.clear();
  dirty_ = true;
}

// Three points give 2 segments when open and 3 when closed, the extra one running from the last
// back to the first.
int Spline::segmentCount() const {
  const int n = controlPointCount();
  if (n < 2) return 0;
  return closed ? n : n - 1;
}

// Automatic handles lie along the line from the previous point to the next one.
glm::vec3 Spline::PieceHandleOut(int index) const {
  const int n = controlPointCount();
  const SplineControlPoint& p = points_[static_cast<size_t>(index)];
  if (!p.autoHandles) return p.outHandle;
  const int next = (index + 1) % n;
  // The first point of an open curve is its own previous point, so its handle aims straight at the
  // next one.
  const int prev = index == 0 ? (closed ? n - 1 : 0) : index - 1;
  const glm::vec3 toNext = points_[static_cast<size_t>(next)].position - p.position;
  // The sum equals next minus previous. If those two coincide there is no direction, and +z is
  // used.
  const glm::vec3 direction = SafeNormalize(toNext + (p.position - points_[static_cast<size_t>(prev)].position), {0, 0, 1});
  // The length follows the segment ahead: with a neighbour 10 away and a share of 0.3 the handle
  // is 3 long.
  return direction * glm::length(toNext) * p.autoHandleDistance;
}

// Mirrors PieceHandleOut: the same direction reversed, but sized by the segment behind. Opposite
// directions keep the curve smooth through the point even when the two lengths differ.
glm::vec3 Spline::PieceHandleIn(int index) const {
  const int n = controlPointCount();
  const SplineControlPoint& p = points_[static_cast<size_t>(index)];
  if (!p.autoHandles) return p.inHandle;
  const int prev = (index + n - 1) % n;
  const int next = index == n - 1 ? (closed ? 0 : n - 1) : index + 1;
  const glm::vec3 fromPrev = p.position - points_[static_cast<size_t>(prev)].position;
  const glm::vec3 direction = SafeNormalize(fromPrev + (points_[static_cast<size_t>(next)].position - p.position), {0, 0, 1});
  return -direction * glm::length(fromPrev) * p.autoHandleDistance;
}

// Brings the cached pieces and lengths up to date from within const queries. It does nothing until
// an edit sets dirty_, so code that reads the caches calls this first.
void Spline::Rebuild() const {
  if (!dirty_) return;
  dirty_ = false;
  pieces_.clear();
  arc_.clear();
  length_ = 0.f;
  const int segments = segmentCount();
  const int n = controlPointCount();
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % n;
    const glm::vec3 a = points_[static_cast<size_t>(i)].position;
    const glm::vec3 b = points_[static_cast<size_t>(j)].position;
    Piece piece;
    if (interpolation == SplineInterpolation::Linear) {
      // Handles at the thirds make a straight piece run at even speed: from 0 to 9 the points are
      // 0, 3, 6, 9 and t = 0.5 gives 4.5.
      piece.bezier = {a, a + (b - a) / 3.f, b - (b - a) / 3.f, b};
    } else {
      piece.bezier = {a, a + PieceHandleOut(i), b + PieceHandleIn(j), b};
    }
    pieces_.push_back(piece);
  }
  // One entry for the start plus a fixed number per piece, so control point k sits at entry k *
  // ArcSamplesPerSegment. DistanceOfPoint and Locate depend on this layout.
  arc_.reserve(static_cast<size_t>(segments * ArcSamplesPerSegment + 1));
  arc_.push_back(0.f);
  for (const Piece& piece : pieces_) {
    glm::vec3 last = piece.bezier[0];
    for (int s = 1; s <= ArcSamplesPerSegment; ++s) {
      const glm::vec3 point = Bezier(piece.bezier, static_cast<float>(s) / ArcSamplesPerSegment);
      // The length is a sum of straight chords, so on a bend it comes out slightly below the true
      // curve.
      length_ += glm::length(point - last);
      arc_.push_back(length_);
      last = point;
    }
  }
}

float Spline::length() const {
  Rebuild();
  return length_;
}

// Needs at least one piece, since with a single table entry arc_.size() - 2 would wrap around;
// callers check for that first.
std::pair<int, float> Spline::Locate(float distance) const {
  Rebuild();
  distance = std::clamp(distance, 0.f, length_);
  // Finds the first entry past the distance, then steps back to the one that starts the interval.
  // At the full length there is none past it, so the last interval is used and t becomes 1.
  auto it = std::upper_bound(arc_.begin(), arc_.end(), distance);
  size_t sample = it == arc_.begin() ? 0 : static_cast<size_t>(it - arc_.begin()) - 1;
  sample = std::min(sample, arc_.size() - 2);
  const float span = arc_[sample + 1] - arc_[sample];
  const float within = span > 0.f ? (distance - arc_[sample]) / span : 0.f;
  const int piece = static_cast<int>(sample) / ArcSamplesPerSegment;
  // The remainder is the step inside the piece. If a table had 10 steps per piece, entry 13 with
  // half an interval would mean piece 1 at t = 0.35.
  const float t = (static_cast<float>(sample % ArcSamplesPerSegment) + within) / ArcSamplesPerSegment;
  return {piece, std::clamp(t, 0.f, 1.f)};
}

float Spline::DistanceToPercent(float distance) const {
  const float total = length();
  // A curve without length would divide by zero, and a NaN would pass through clamp, so both give
  // 0.
  if (!(total > 0.f) || !std::isfinite(distance)) return 0.f;
  return std::clamp(distance / total, 0.f, 1.f);
}

float Spline::PercentToDistance(float percent) const { return std::clamp(percent, 0.f, 1.f) * length(); }

float Spline::DistanceOfPoint(int id) const {
  const int index = IndexOf(id);
  // Covers the first point and also an unknown id, whose index is -1.
  if (index <= 0) return 0.f;
  Rebuild();
  return arc_.empty() ? 0.f : arc_[static_cast<size_t>(std::min(index, segmentCount()) * ArcSamplesPerSegment)];
}

glm::vec3 Spline::EvaluatePosition(float percent) const {
  Rebuild();
  if (pieces_.empty()) return points_.empty() ? glm::vec3(0.f) : points_.front().position;
  // percent is a share of the length, so equal steps in it are nearly equal steps along the curve,
  // even where the Bezier itself speeds up or slows down.
  const auto [piece, t] = Locate(PercentToDistance(percent));
  return Bezier(pieces_[static_cast<size_t>(piece)].bezier, t);
}

glm::vec3 Spline::EvaluateTangent(float percent) const {
  Rebuild();
  if (pieces_.empty()) return {0, 0, 1};
  const auto [piece, t] = Locate(PercentToDistance(percent));
  const auto& p = pieces_[static_cast<size_t>(piece)].bezier;
  glm::vec3 d = BezierDerivative(p, t);
  // A zero handle makes the derivative vanish at the piece's ends: look just inside instead.
  if (glm::length(d) < 1e-5f) d = BezierDerivative(p, std::clamp(t, 1e-3f, 1.f - 1e-3f));
  // If the derivative is still too small, the direction from the piece's start to its end is used,
  // and +z when those coincide.
  if (glm::length(d) < 1e-5f) d = p[3] - p[0];
  return SafeNormalize(d, {0, 0, 1});
}

glm::vec3 Spline::EvaluateWorldPosition(float percent) const {
  return transform().TransformPoint(EvaluatePosition(percent));
}

glm::vec3 Spline::EvaluateWorldTangent(float percent) const {
  // Normalized again, as the transform may change the length and path frames count on a unit
  // tangent.
  return SafeNormalize(transform().TransformDirection(EvaluateTangent(percent)), {0, 0, 1});
}

}  // namespace engine
