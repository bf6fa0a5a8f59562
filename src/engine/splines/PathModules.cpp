/*
 * Hands a path on from module to module: first the bare spline, then the same spline with sampled
 * frames, emptied when the input is missing.
 */
#include "engine/splines/PathModules.h"

namespace engine {

void PathInput::Build() {
  path_.samples.clear();
  path_.spline = spline.Get();
}

void RasterPath::Build() {
  path_ = {};
  const PathSource* input = FirstInput<PathSource>(0);
  if (input == nullptr || input->path().spline == nullptr) return;
  path_.spline = input->path().spline;
  path_.samples = SamplePath(*path_.spline, {.resolution = resolution, .optimize = optimize, .angleThreshold = angleThreshold});
}

}  // namespace engine
