/*
 * Keeps a ball's centre and radius in object space; both setters end in ShapeChanged, and
 * DescribeShape then hands over the unscaled values.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/Describe.h"
#include "engine/physics/ShapeDescription.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::Describe(FieldTable& f) {
  Collider::Describe(f);
  f.Add("center", &SphereCollider::center_).Add("radius", &SphereCollider::radius_);
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

Bounds SphereCollider::bounds() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  // The largest axis wins, and abs keeps a mirrored scale from shrinking it: radius 0.5 under
  // scale (1, -3, 2) gives 0.5 * 3 = 1.5.
  const float r = std::abs(radius_) * std::max({s.x, s.y, s.z});
  return {transform().TransformPoint(center_), glm::vec3(r)};
}

Bounds SphereCollider::localBounds() const { return {center_, glm::vec3(std::abs(radius_))}; }

void SphereCollider::DescribeShape(ShapeDescription& out) const {
  out.kind = ShapeKind::Sphere;
  out.center = center_;
  out.radius = radius_;
}

}  // namespace engine
