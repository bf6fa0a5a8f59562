#pragma once
// Sampling a spline into path frames, shared by the extrusion and the rasterised path.

#include "engine/splines/GeneratorData.h"

#include <vector>

namespace engine {

struct PathSampling {
  float from = 0.f;  // relative positions on the spline, 0..1
  float to = 1.f;
  int resolution = 10;  // samples per piece of the spline (between two control points)
  bool optimize = false;  // drop samples where the path bends less than angleThreshold
  float angleThreshold = 5.f;  // degrees
};

// World-space frames from `from` to `to`: none when the stretch is empty or the spline has no
// length, else at least the two ends.
[[nodiscard]] std::vector<PathSample> SamplePath(const Spline& spline, const PathSampling& sampling);

// The frame at a distance along sampled frames (their `distance`), interpolated; the first or
// last frame outside them.
[[nodiscard]] PathSample FrameAtDistance(const std::vector<PathSample>& samples, float distance);

}  // namespace engine
