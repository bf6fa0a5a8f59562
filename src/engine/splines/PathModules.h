#pragma once
// Path modules: the input that reads a spline, and the rasterised path that samples it once for
// everything that places objects along it.

#include "engine/scene/Ref.h"
#include "engine/splines/GeneratorModule.h"
#include "engine/splines/PathSampling.h"
#include "engine/splines/Spline.h"

namespace engine {

// Anything that gives a path.
class PathSource : public GeneratorModule {
 public:
  [[nodiscard]] const PathData& path() const { return path_; }

 protected:
  PathData path_;
};

class PathInput final : public PathSource {
 public:
  Ref<Spline> spline;
  [[nodiscard]] std::string_view kind() const override { return "PathInput"; }

 protected:
  void Build() override;
};

// Slot 0: a path.
class RasterPath final : public PathSource {
 public:
  int resolution = 10;
  float angleThreshold = 5.f;
  bool optimize = false;
  [[nodiscard]] std::string_view kind() const override { return "RasterPath"; }
  [[nodiscard]] int inputSlotCount() const override { return 1; }

 protected:
  void Build() override;
};

}  // namespace engine
