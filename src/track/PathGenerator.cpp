/*
 * Lays a chain of parts along the spline by walking it with a running heading: each part reads the
 * heading it is handed and leaves the one for the next. Adding or deleting a single part ends in a
 * walk over the whole chain, since a part's place depends on those before it. IsTurning reads the
 * laid chain back, taking the stretch between one part's end and the next part's start as the
 * turn.
 */
#include "track/PathGenerator.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/splines/PathModules.h"
#include "engine/splines/SplineGenerator.h"
#include "track/PathPart.h"
#include "track/RoadGenerator.h"

#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <cmath>

namespace nalo {

void PathPartData::Describe(engine::FieldTable& f) {
  f.Add("direction", &PathPartData::direction).Add("distance", &PathPartData::distance).Add("turnLenght", &PathPartData::turnLenght);
}

void PathGenerator::Describe(engine::FieldTable& f) {
  GeneratorBase::Describe(f);
  f.Add("partData", &PathGenerator::partData);
}

void PathGenerator::FindSpline(engine::SplineGenerator& generator, RoadGenerator& owner) {
  splineGenerator = &generator;
  roadGenerator = &owner;
  auto* path = generator.FindModule<engine::PathInput>(ModuleNames::PathSpline);
  // The named module's spline comes first; the owner's main spline serves only when the graph has
  // no such module.
  spline = path != nullptr ? path->spline.Get() : owner.mainSpline();
}

void PathGenerator::Init(engine::SplineGenerator& generator, RoadGenerator& owner) {
  pathParts.clear();
  FindSpline(generator, owner);
}

void PathGenerator::Attach(engine::SplineGenerator& generator, RoadGenerator& owner) {
  FindSpline(generator, owner);
  pathParts.clear();
  gameObject().GetComponents(pathParts);
  // Only the heading is worked out again here; the stored control points are not moved. Parts
  // Forward, Right, Right lead from (0, 0, 1) over (1, 0, 0) to (0, 0, -1).
  currentDirection = {0, 0, 1};
  for (size_t i = 0; i < pathParts.size(); ++i) {
    PathPart& part = *pathParts[i];
    part.pathGenerator = this;
    part.spline = spline;
    part.index = static_cast<int>(i);
    currentDirection = PathPart::HeadingAfter(currentDirection, i == 0 ? PathDirection::Forward : part.pathData.direction);
  }
}

void PathGenerator::UpdatePaths() {
  currentDirection = {0, 0, 1};
  for (size_t i = 0; i < pathParts.size(); ++i) pathParts[i]->UpdatePart(currentDirection, static_cast<int>(i));
}

void PathGenerator::AddNew() {
  if (!spline) return;
  auto* part = gameObject().AddComponent<PathPart>();
  pathParts.push_back(part);
  // The heading still stands at the end of the chain, so the part is placed after the last one.
  // UpdatePaths then starts from +Z again, so the new turn is not counted twice.
  part->Init(*spline, static_cast<int>(pathParts.size()) - 1, partData, *this, currentDirection);
  UpdatePaths();
}

void PathGenerator::Delete(PathPart& part) {
  // The pointer leaves the list first, because Delete destroys the component. The walk afterwards
  // closes the gap it leaves.
  pathParts.erase(std::remove(pathParts.begin(), pathParts.end(), &part), pathParts.end());
  part.Delete();
  UpdatePaths();
}

void PathGenerator::RemoveLast() {
  if (!pathParts.empty()) Delete(*pathParts.back());
}

void PathGenerator::DeleteAll() {
  std::vector<PathPart*> parts;
  parts.swap(pathParts);
  for (PathPart* part : parts) part->Delete();
  currentDirection = {0, 0, 1};
}

bool PathGenerator::IsTurning(float position, PathDirection& pathDirection, float& currentTurnValue) const {
  float previousEnd = 0.f;
  for (const PathPart* part : pathParts) {
    const float start = part->GetDistance(0);
    if (part->pathData.direction != PathDirection::Forward && previousEnd <= position && position <= start) {
      pathDirection = part->pathData.direction;
      // If one part ends at 20 and the next starts at 40, position 30 gives 0.5 and a turn value
      // of 1. The value falls to about 0 at both ends, and a turn without length gives 0.
      const float span = start - previousEnd;
      const float f = span > 0.f ? (position - previousEnd) / span : 0.f;
      currentTurnValue = std::sin(f * glm::pi<float>());
      return true;
    }
    previousEnd = part->GetDistance(1);
  }
  pathDirection = PathDirection::Forward;
  currentTurnValue = 0.f;
  return false;
}

}  // namespace nalo
