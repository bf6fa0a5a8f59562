#pragma once
// ObjectGroup: one row of an ObjectGenerator: copies of `template` from placeAt for groupLenght
// along the main spline, a gap of distanceBetween after each, with a fixed offset, rotation and
// scale. Groups that place the same object share its entry of the generator's template list.

#include "engine/scene/Ref.h"
#include "engine/splines/GeneratorData.h"
#include "engine/splines/ObjectModules.h"
#include "track/GeneratorBase.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Prefab;
class RasterPath;
class SplineGenerator;
}  // namespace engine

namespace nalo {

class ObjectGenerator;

struct ObjectGroupEssentialModules {
  engine::VolumeSpots* volumeSpots = nullptr;
  engine::ObjectOutput* createSceneObject = nullptr;
  engine::ObjectEntry properties;  // this group's entry in the shared template list
  engine::ObjectInput* InputSceneObject = nullptr;
  engine::RasterPath* Path = nullptr;
};

struct ObjectGroupData {
  static void Describe(engine::FieldTable& f);
  ObjectGroupData() = default;
  explicit ObjectGroupData(nalo::ObjectGenerator* owner) : ObjectGenerator(owner) {}

  nalo::ObjectGenerator* ObjectGenerator = nullptr;
  float placeAt = 0.f;       // spline distance where the row starts
  float groupLenght = 0.f;   // spline distance the row covers
  float distanceBetween = 10.f;
  bool uniformScaling = false;
  glm::vec3 scale{1.f};
  bool relativeTranslation = false;
  glm::vec3 translation{0.f};
  engine::SpotRotationMode rotationMode = engine::SpotRotationMode::Full;
  glm::vec3 rotation{0.f};
};

class ObjectGroup : public GeneratorPartBase {
 public:
  static constexpr std::string_view TypeName = "ObjectGroup";
  static void Describe(engine::FieldTable& f);

  std::shared_ptr<engine::Prefab> template_;  // "template" in files
  engine::Ref<nalo::ObjectGenerator> objectGenerator;
  ObjectGroupEssentialModules EssentialModules;
  int index = 0;
  ObjectGroupData objectGroupData;

  // `keepData`: a group read from a level keeps its stored settings.
  void Init(engine::SplineGenerator& generator, engine::ObjectInput& inputSceneObject, engine::RasterPath& path,
            nalo::ObjectGenerator& owner, bool keepData = false);
  void UpdateObjectGroupData();
  // Deletes this group's modules and its template entry.
  void Delete(engine::SplineGenerator& generator);
  void DeletePart() override;

 private:
  void RegisterTemplate();
  void UpdateSpots(float from, float to);
};

}  // namespace nalo
