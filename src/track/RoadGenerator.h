#pragma once
// RoadGenerator: builds a runner road as generated meshes along one main spline: the road's
// surface, optional rails, barrier rows along both edges and objects at each part's ends, split
// into RoadParts that each cover a stretch of the spline. A PathGenerator (child "Path Creator")
// shapes the spline; an ObjectGenerator (child "Object Generator") places rows of objects.
//
//   {"id": "road", "components": [{"type": "RoadGenerator", "fields": {
//       "roadData": {"asset": "track/RunnerRoad.asset.json"}, "roadPartCount": 1}},
//     {"type": "RoadPart", "fields": {"startPosition": 0, "roadLenght": 120}}]}
//
// The module graph is not stored: the level stores the generator's object tree (the splines,
// the parts, the path and object generators with their settings), and the graph is rebuilt from
// it when the road is created, then refreshed, so that the level shows the finished track.

#include "engine/scene/Ref.h"
#include "track/GeneratorBase.h"
#include "track/PathTypes.h"
#include "track/RoadModules.h"

#include <memory>
#include <vector>

namespace engine {
class SplineGenerator;
class Spline;
}  // namespace engine

namespace nalo {

class ObjectGenerator;
class PathGenerator;
class RoadData;
class RoadPart;

class RoadGenerator : public GeneratorBase {
 public:
  static constexpr std::string_view TypeName = "RoadGenerator";
  static void Describe(engine::FieldTable& f);

  std::shared_ptr<RoadData> roadData;
  engine::Ref<engine::SplineGenerator> generator;  // a child object of this one
  engine::Ref<ObjectGenerator> objectGenerator;
  engine::Ref<PathGenerator> pathGenerator;
  RoadEssentialModules roadEssentialModules;
  std::vector<RoadPart*> roadParts;
  int roadPartCount = 0;  // kept equal to the list's length

  void Generate() override;
  void AddNew() override;
  void RemoveLast() override;
  void DeletePart(RoadPart& part);
  void DeleteAll() override;
  void AutoUpdate() override;

  // The main spline's length, or 1 when there is none.
  [[nodiscard]] float GetSplineLenght() const;
  [[nodiscard]] float MaxSplineLenght() const { return GetSplineLenght(); }
  // The main spline, or null.
  [[nodiscard]] engine::Spline* mainSpline() const;

  void AddObjectPlacer();
  void RemoveObjectPlacer();
  void AddPathCreator();
  void RemovePathCreator();

  bool IsTurning(float position, PathDirection& pathDirection, float& currentTurnValue) const;

  // Rebuilds the graph from the stored tree and refreshes it (what creation does).
  void Rebuild();

 protected:
  void OnCreate() override { Rebuild(); }

 private:
  void InitEssentials();
  RoadPart& AppendPart();
  void CollectStoredParts();
};

}  // namespace nalo
