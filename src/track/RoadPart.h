#pragma once
// RoadPart: one stretch of a road, from startPosition for roadLenght along the main spline, with
// its own extrusions of the road and rails, barrier rows and end objects. A component on the
// road generator's object; the road generator makes, keeps and deletes its parts.

#include "engine/scene/Ref.h"
#include "track/GeneratorBase.h"
#include "track/RoadModules.h"

#include <array>

namespace engine {
class GameObject;
class SplineGenerator;
}  // namespace engine

namespace nalo {

class RoadData;
class RoadGenerator;

class RoadPart : public GeneratorPartBase {
 public:
  static constexpr std::string_view TypeName = "RoadPart";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::SplineGenerator> splineGenerator;
  engine::Ref<RoadGenerator> roadGenerator;
  std::array<engine::Ref<engine::GameObject>, 2> objects;  // start and end objects
  bool hasObjects = false;                                 // the pair of slots exists
  RoadPartModules modules;
  bool initialized = false;
  float startPosition = 0.f;  // spline distance
  float roadLenght = 0.f;     // spline distance
  bool doRoadPartObjectStart = true;
  bool doRoadPartObjectEnd = true;

  void Init(engine::SplineGenerator& generator, RoadEssentialModules& essentialModules, const RoadData& roadData,
            RoadGenerator& owner);
  void InitNodes(engine::SplineGenerator& generator, RoadEssentialModules& essentialModules, const RoadData& roadData);
  void UpdateRoadPart(RoadEssentialModules& essentialModules, const RoadData& roadData);
  // Deletes the modules and this component at once.
  void Delete(engine::SplineGenerator& generator);
  // Deletes the modules and forgets the part objects.
  void ReCreate(engine::SplineGenerator& generator);
  void Refresh();
  void DeletePart() override;

  // The stretch as relative positions on the main spline: finite for a spline of no length.
  [[nodiscard]] std::pair<float, float> Range() const;

 private:
  void DeleteModules(engine::SplineGenerator& generator);
  void UpdateRoad(RoadEssentialModules& essentialModules, const RoadData& roadData, float from, float to);
  void UpdatePartObjects(const RoadData& roadData, float from, float to);
  void UpdateRails(RoadEssentialModules& essentialModules, const RoadData& roadData, float from, float to);
  void UpdateBarriers(const RoadData& roadData, float from, float to);
};

}  // namespace nalo
