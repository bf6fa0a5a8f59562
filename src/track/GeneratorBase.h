#pragma once
// The bases of the runner extension's level-design generators and their parts. The build
// operations are plain calls: the designer's tooling (`nalo track`, the level editor) runs them
// while a level is made; the finished track is stored with the level.
//
// How the pieces fit: a RoadGenerator owns the road's SplineGenerator (the module graph that
// makes every mesh) and its RoadParts, and creates the PathGenerator that shapes the main
// spline and the ObjectGenerator that places rows of objects along it; all three add modules to
// the one graph and find the shared ones by their ModuleNames.

#include "engine/scene/Component.h"

#include <string_view>

namespace nalo {

class GeneratorBase : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "GeneratorBase";
  static void Describe(engine::FieldTable& f);

  bool autoRefresh = true;  // the tooling runs AutoUpdate after each edit while set

  virtual void Generate() {}
  virtual void DeleteAll() {}
  virtual void AutoUpdate() {}
  virtual void AddNew() {}
  virtual void RemoveLast() {}
};

class GeneratorPartBase : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "GeneratorPartBase";
  virtual void DeletePart() {}
};

// Names of the modules that several generators share.
struct ModuleNames {
  static constexpr std::string_view PathSpline = "Main Spline";
  static constexpr std::string_view RasterPath = "Raster Path";
  static constexpr std::string_view PathShape = "Path Shape";
  static constexpr std::string_view RailShape = "Rail Shape";
  static constexpr std::string_view ObjectPlacerInput = "Object Placer Objects";
  static constexpr std::string_view BarrierPlacerInput = "Barrier Placer Objects";
};

}  // namespace nalo
