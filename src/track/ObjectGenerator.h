#pragma once
// ObjectGenerator: rows of copies of chosen objects along the road's main spline. Its groups
// share one rasterised copy of the main path ("Raster Path") and one list of templates ("Object
// Placer Objects"); each group adds its own spot placer and object output to the road's graph.

#include "engine/scene/Ref.h"
#include "track/GeneratorBase.h"

#include <vector>

namespace engine {
class ObjectInput;
class RasterPath;
class SplineGenerator;
}  // namespace engine

namespace nalo {

class ObjectGroup;
class RoadGenerator;

class ObjectGenerator : public GeneratorBase {
 public:
  static constexpr std::string_view TypeName = "ObjectGenerator";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::SplineGenerator> generator;
  engine::Ref<RoadGenerator> roadGenerator;
  engine::ObjectInput* inputSceneObject = nullptr;  // owned by the generator's graph
  engine::RasterPath* path = nullptr;
  std::vector<ObjectGroup*> objectGroups;
  int objectGroupCount = 0;

  void Init(engine::SplineGenerator& splineGenerator, RoadGenerator& owner);
  // The same for a generator read from a level: its stored groups are built again.
  void Attach(engine::SplineGenerator& splineGenerator, RoadGenerator& owner);

  void Generate() override;
  void AddNew() override;
  void RemoveLast() override;
  void Delete(ObjectGroup& group);
  void DeleteAll() override;
  void AutoUpdate() override;

  [[nodiscard]] float GetSplineLenght() const;
  [[nodiscard]] float MaxSplineLenght() const { return GetSplineLenght(); }

 private:
  void InitSharedModules(engine::SplineGenerator& splineGenerator, RoadGenerator& owner);
  void CreateGroup(int index);
  void Refresh();
};

}  // namespace nalo
