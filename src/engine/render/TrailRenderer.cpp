/*
 * Records where an object has been, as a queue of timed points from which its trail is drawn.
 * Enabling and disabling only enter it in or remove it from the live registry; the points stay
 * until they age out or Clear is called. Each late update drops old points before it lays a new
 * one.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/data/Describe.h"
#include "engine/render/RenderRegistry.h"
#include "engine/base/Time.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

// A trail is drawn from its points; an endless one (time set very high on a moving object)
// would grow without bound.
constexpr size_t kMaxPoints = 4096;

}  // namespace

void TrailRenderer::OnEnable() { RenderRegistry::Live().trails.Add(this); }
void TrailRenderer::OnDisable() { RenderRegistry::Live().trails.Remove(this); }

double TrailRenderer::now() const { return useUnscaledTime ? Time::realtimeSinceStartup() : Time::time(); }

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnLateUpdate() {
  const double now = this->now();
  while (!points_.empty() && now - points_.front().time > static_cast<double>(time)) points_.pop_front();
  if (!emitting) return;
  const glm::vec3 here = transform().position();
  // The empty test must come first, as back() needs a point. With a spacing of 0.05, steps of 0.02
  // along a line lay a point on the third one, at 0.06.
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
    points_.push_back({here, now});
    if (points_.size() > kMaxPoints) points_.pop_front();
  }
}

void TrailRenderer::Describe(FieldTable& f) {
  f.Add("time", &TrailRenderer::time)
      .Add("startWidth", &TrailRenderer::startWidth)
      .Add("endWidth", &TrailRenderer::endWidth)
      .Add("startColor", &TrailRenderer::startColor)
      .Add("endColor", &TrailRenderer::endColor)
      .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Add("emitting", &TrailRenderer::emitting)
      .Add("useUnscaledTime", &TrailRenderer::useUnscaledTime)
      .Add("texture", &TrailRenderer::texture)
      .Add("blend", &TrailRenderer::blend);
}

}  // namespace engine
