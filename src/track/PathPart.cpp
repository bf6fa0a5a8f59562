/*
 * Turns a part's direction, straight length and turn size into positions and handles for its two
 * control points. UpdatePart does the work and passes the heading on through its reference
 * argument, so parts must be updated in chain order, after the part before them has been placed. A
 * later part starts its turn at the previous part's end point and sets that point's outgoing
 * handle too, so it changes three points, not two.
 */
#include "track/PathPart.h"

#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "engine/splines/Spline.h"
#include "track/PathGenerator.h"

#include <cmath>

namespace nalo {

void PathPart::Describe(engine::FieldTable& f) {
  // The links to the spline and the generator are not added here; PathGenerator::Attach sets them
  // after a load.
  GeneratorPartBase::Describe(f);
  f.Add("pathData", &PathPart::pathData).Add("controlPoints", &PathPart::controlPoints).Add("index", &PathPart::index);
}

glm::vec3 PathPart::HeadingAfter(const glm::vec3& h, PathDirection direction) {
  if (direction == PathDirection::Forward) return h;
  // Angles are about the Y axis: from (0, 0, 1), Right leads to (1, 0, 0) and Left to (-1, 0, 0).
  const float angle = glm::radians(direction == PathDirection::Right ? 90.f : -90.f);
  const glm::vec3 turned = glm::angleAxis(angle, glm::vec3(0, 1, 0)) * h;
  // Halves to even (the default rounding mode), so that headings stay exact axis vectors.
  return {std::nearbyint(turned.x), std::nearbyint(turned.y), std::nearbyint(turned.z)};
}

bool PathPart::HasPoints() const {
  return spline && spline->FindPoint(controlPoints[0]) != nullptr && spline->FindPoint(controlPoints[1]) != nullptr;
}

void PathPart::Init(engine::Spline& mainSpline, int indexOfPart, const PathPartData& pathPartData, PathGenerator& generator,
                    glm::vec3& currentDirection) {
  spline = &mainSpline;
  pathGenerator = &generator;
  pathData = PathPartData{};
  pathData.Copy(pathPartData);
  UpdatePart(currentDirection, indexOfPart);
}

void PathPart::UpdatePart(glm::vec3& currentDirection, int indexOf) {
  if (!spline) return;
  engine::Spline& s = *spline;
  const glm::vec3 h = currentDirection;
  index = indexOf;
  // A part after the first has to turn, so Forward becomes Left. This is written back before the
  // new heading is worked out from it.
  if (index != 0 && pathData.direction == PathDirection::Forward) pathData.direction = PathDirection::Left;
  const glm::vec3 n = HeadingAfter(h, pathData.direction);

  if (index == 0) {
    pathData.direction = PathDirection::Forward;
    if (!HasPoints()) {
      // A spline with exactly two points, as the road makes for a new path, has them taken over;
      // otherwise two points are added.
      if (s.controlPointCount() == 2) {
        controlPoints = {s.controlPoints()[0].id, s.controlPoints()[1].id};
      } else {
        controlPoints = {s.AddControlPoint({0, 0, 0}), s.AddControlPoint({0, 0, 0})};
      }
    }
    s.SetPosition(controlPoints[0], {0, 0, 0});
    s.SetPosition(controlPoints[1], h * pathData.distance);
    for (int id : controlPoints) s.SetHandles(id, {0, 0, 0}, {0, 0, 0});
  } else {
    // The previous part's end point, where this part's turn begins.
    const PathGenerator* g = pathGenerator.Get();
    int endId = 0;
    if (g != nullptr && index - 1 < static_cast<int>(g->pathParts.size())) endId = g->pathParts[static_cast<size_t>(index - 1)]->controlPoints[1];
    // When the previous part gives no usable id, the point is found by its place: part 2 looks at
    // point 3. If that fails too, the part returns without touching the heading or the spline.
    if (s.FindPoint(endId) == nullptr && 2 * index - 1 < s.controlPointCount()) endId = s.controlPoints()[static_cast<size_t>(2 * index - 1)].id;
    const engine::SplineControlPoint* end = s.FindPoint(endId);
    if (end == nullptr) return;
    s.SetAutoHandles(endId, false);
    s.SetAutoHandleDistance(endId, 0.f);
    s.SetOutHandle(endId, h * pathData.turnLenght * 0.5f);
    s.SetInHandle(endId, {0, 0, 0});
    // With h (0, 0, 1), n (1, 0, 0), a turn size of 10 and the end at (0, 0, 20), the turn leaves
    // with handle (0, 0, 5) and arrives at (10, 0, 30) with handle (-5, 0, 0). A distance of 20
    // then ends the straight at (30, 0, 30).
    const glm::vec3 start = end->position + (n + h) * pathData.turnLenght;
    const glm::vec3 finish = start + n * pathData.distance;
    if (HasPoints()) {
      s.SetPosition(controlPoints[0], start);
      s.SetPosition(controlPoints[1], finish);
    } else {
      // New points are added by world position, while start and finish are in the spline's own
      // space.
      const glm::vec3 worldStart = s.transform().TransformPoint(start);
      const glm::vec3 worldFinish = s.transform().TransformPoint(finish);
      controlPoints = {s.AddControlPointWorld(worldStart), s.AddControlPointWorld(worldFinish)};
    }
    s.SetAutoHandles(controlPoints[0], false);
    s.SetAutoHandleDistance(controlPoints[0], 0.f);
    s.SetInHandle(controlPoints[0], n * pathData.turnLenght * -0.5f);
    s.SetOutHandle(controlPoints[0], {0, 0, 0});
  }
  currentDirection = n;
}

void PathPart::Delete() {
  if (spline) {
    for (int id : controlPoints) spline->DeleteControlPoint(id);
    spline->Refresh();
  }
  controlPoints = {0, 0};
  // Has to stay last, since it destroys this component and no member may be used afterwards.
  engine::World::Current().DestroyImmediate(*this);
}

void PathPart::DeletePart() {
  if (pathGenerator) pathGenerator->Delete(*this);
}

float PathPart::GetDistance(int which) const {
  // A missing spline or a number other than 0 and 1 gives 0.
  if (!spline || which < 0 || which > 1) return 0.f;
  return spline->DistanceOfPoint(controlPoints[static_cast<size_t>(which)]);
}

}  // namespace nalo
