#pragma once
// RoadData: the settings every part of a road shares (a designer's asset).
//
//   {"type": "RoadData", "fields": {"resolution": 12, "roadWidth": 6, "roadHeight": 0.5,
//    "roadMaterial": {"asset": "materials/Road.asset.json"}, "doRails": true, ...}}

#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/splines/GeneratorData.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>

namespace engine {
class Prefab;
}  // namespace engine

namespace nalo {

class RoadData : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "RoadData";
  static void Describe(engine::FieldTable& f);

  int resolution = 10;  // samples per piece of the main spline
  bool optimize = false;
  bool isStatic = true;
  float angleThreshold = 5.f;  // degrees
  bool hardEdges = false;
  engine::UVAspectMode keepAspectUV = engine::UVAspectMode::Off;
  std::shared_ptr<engine::Material> roadMaterial;
  std::shared_ptr<engine::Material> roadCapMaterial;
  int roadLayer = 0;
  glm::vec3 roadShapeTranspose{0.f};
  float roadHeight = 0.5f;
  float roadWidth = 6.f;
  bool doRoadPartObjects = false;
  std::shared_ptr<engine::Prefab> roadStartCapTemplate;
  std::shared_ptr<engine::Prefab> roadEndCapTemplate;
  bool doRails = false;
  float railHeight = 0.5f;
  float railWidth = 0.3f;
  std::shared_ptr<engine::Material> railMaterial;
  std::shared_ptr<engine::Material> railCapMaterial;
  int railLayer = 0;
  glm::vec3 railMeshTranspose{3.f, 0.5f, 0.f};
  bool doBarrier = false;
  std::shared_ptr<engine::Prefab> barrier;
  float barrierSpacing = 1.f;
  glm::vec3 translation{3.f, 0.f, 0.f};
};

}  // namespace nalo
