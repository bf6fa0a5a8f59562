/*
 * Turns a spline into a row of position and direction frames, and reads frames back at distances
 * between them. Sampling steps evenly in percent, which the spline maps to length, then may thin
 * the row out. The lookup relies on the samples being in order of rising distance.
 */
#include "engine/splines/PathSampling.h"

#include "engine/scene/Transform.h"
#include "engine/splines/Spline.h"

#include <glm/geometric.hpp>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

PathSample FrameAt(const Spline& spline, float percent, const glm::vec3& worldUp) {
  PathSample s;
  s.percent = percent;
  s.distance = spline.PercentToDistance(percent);
  s.position = spline.EvaluateWorldPosition(percent);
  s.tangent = spline.EvaluateWorldTangent(percent);
  // In this left-handed setup, up (0,1,0) crossed with forward (0,0,1) gives right (1,0,0). The
  // fallback also gives +x for a path going straight up.
  glm::vec3 right = glm::cross(worldUp, s.tangent);
  if (glm::length(right) < 1e-5f) right = glm::cross(glm::vec3(0, 0, -1), s.tangent);  // running straight up
  s.right = glm::normalize(right);
  s.up = glm::cross(s.tangent, s.right);
  return s;
}

// Expects unit vectors. Rounding can push their dot product just past 1, where acos would return
// NaN.
float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f)));
}

}  // namespace

std::vector<PathSample> SamplePath(const Spline& spline, const PathSampling& sampling) {
  const float from = std::clamp(sampling.from, 0.f, 1.f);
  const float to = std::clamp(sampling.to, 0.f, 1.f);
  // Four control points make 3 pieces when open and 4 when closed.
  const int pieces = std::max(1, spline.controlPointCount() - (spline.closed ? 0 : 1));
  if (!(to > from) || !(spline.length() > 0.f)) return {};
  // With resolution 10 and 3 pieces, the stretch from 0 to 0.5 takes 15 steps, hence 16 samples.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(1, sampling.resolution) * pieces * (to - from))));
  // This is the spline's own y axis in world space, so tilting the spline object tilts the frames
  // with it.
  const glm::vec3 worldUp = spline.transform().TransformDirection({0, 1, 0});
  std::vector<PathSample> all;
  all.reserve(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    all.push_back(FrameAt(spline, glm::mix(from, to, static_cast<float>(i) / steps), worldUp));
  }
  if (!sampling.optimize) return all;
  // Keep a sample when the path ahead of it turns away from the last kept heading.
  std::vector<PathSample> kept{all.front()};
  // With a threshold of 5 and headings of 0, 2, 4 and 6 degrees, the third sample is kept, because
  // the one after it is 6 degrees off the first. The two ends stay whatever the angle.
  for (size_t i = 1; i + 1 < all.size(); ++i) {
    if (AngleDegrees(kept.back().tangent, all[i + 1].tangent) >= sampling.angleThreshold) kept.push_back(all[i]);
  }
  kept.push_back(all.back());
  return kept;
}

PathSample FrameAtDistance(const std::vector<PathSample>& samples, float distance) {
  if (samples.empty()) return {};
  if (distance <= samples.front().distance) return samples.front();
  if (distance >= samples.back().distance) return samples.back();
  // The returns above leave a distance strictly between the ends, so the result is neither begin
  // nor end and the sample before it exists.
  auto it = std::lower_bound(samples.begin(), samples.end(), distance,
                             [](const PathSample& s, float d) { return s.distance < d; });
  const PathSample& b = *it;
  const PathSample& a = *(it - 1);
  const float span = b.distance - a.distance;
  const float t = span > 0.f ? (distance - a.distance) / span : 0.f;
  PathSample s;
  s.distance = distance;
  s.percent = glm::mix(a.percent, b.percent, t);
  s.position = glm::mix(a.position, b.position, t);
  // Blending two unit vectors shortens them, so both are normalized again before up is derived.
  s.tangent = glm::normalize(glm::mix(a.tangent, b.tangent, t));
  s.right = glm::normalize(glm::mix(a.right, b.right, t));
  s.up = glm::cross(s.tangent, s.right);
  return s;
}

}  // namespace engine
