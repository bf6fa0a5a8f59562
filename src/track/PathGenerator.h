#pragma once
// PathGenerator: shapes the road's main spline out of path parts: a straight first, then each
// part a 90-degree turn (left or right) followed by a straight. Each part owns two control
// points of the spline (part k: points 2k and 2k + 1) and sets their positions and handles, so
// that every turn is one smooth Bezier curve of the part's turn size. It also tells, for a
// distance along the spline, whether it lies in a turn, which way and how far in.

#include "engine/scene/Ref.h"
#include "track/GeneratorBase.h"
#include "track/PathTypes.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Spline;
class SplineGenerator;
}  // namespace engine

namespace nalo {

class PathPart;
class RoadGenerator;

class PathGenerator : public GeneratorBase {
 public:
  static constexpr std::string_view TypeName = "PathGenerator";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::SplineGenerator> splineGenerator;
  engine::Ref<engine::Spline> spline;
  engine::Ref<RoadGenerator> roadGenerator;
  std::vector<PathPart*> pathParts;
  glm::vec3 currentDirection{0, 0, 1};
  PathPartData partData;  // copied into each new part

  // Starts with no parts and takes the spline of the "Main Spline" module.
  void Init(engine::SplineGenerator& generator, RoadGenerator& owner);
  // The same for a generator read from a level: keeps the parts stored on this object.
  void Attach(engine::SplineGenerator& generator, RoadGenerator& owner);

  void AddNew() override;
  void RemoveLast() override;
  void Delete(PathPart& part);
  void DeleteAll() override;
  void AutoUpdate() override { UpdatePaths(); }
  void UpdatePaths();

  bool IsTurning(float position, PathDirection& pathDirection, float& currentTurnValue) const;

 private:
  void FindSpline(engine::SplineGenerator& generator, RoadGenerator& owner);
};

}  // namespace nalo
