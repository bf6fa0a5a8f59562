/*
 * Keeps the capsule's fields and works out its boxes. Setters store a value and then call
 * ShapeChanged. bounds() replaces the base class's boxed-up local box, because a capsule's radius
 * scales by one factor on both cross axes and its round caps need no extra room when turned.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::Describe(FieldTable& f) {
  Collider::Describe(f);
  f.Add("center", &CapsuleCollider::center_)
      .Add("radius", &CapsuleCollider::radius_)
      .Add("height", &CapsuleCollider::height_)
      .Add("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::abs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  direction_ = axis;
  ShapeChanged();
}

Bounds CapsuleCollider::bounds() const {
  const int axis = static_cast<int>(direction_);
  const glm::vec3 s = glm::abs(transform().lossyScale());
  // The remainders pick the two axes across the capsule. On Y with radius 0.5, height 2 and scale
  // (1, 3, 2), r is 0.5 * 2 = 1 and half is 3, so the cap centres lie 2 from the middle.
  const float r = std::abs(radius_) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float half = std::max(std::abs(height_) * s[axis] * 0.5f, r);
  glm::vec3 along(0.f);
  along[axis] = 1.f;
  const glm::vec3 middle = transform().TransformPoint(center_);
  const glm::vec3 reach = transform().rotation() * along * (half - r);
  // Boxes the segment between the cap centres; growing it by r on each side then covers the caps
  // at any rotation.
  Bounds box = Bounds::FromMinMax(glm::min(middle - reach, middle + reach), glm::max(middle - reach, middle + reach));
  box.extents += glm::vec3(r);
  return box;
}

Bounds CapsuleCollider::localBounds() const {
  const int axis = static_cast<int>(direction_);
  const float r = std::abs(radius_);
  glm::vec3 extents(r);
  extents[axis] = std::max(std::abs(height_) * 0.5f, r);
  return {center_, extents};
}

void CapsuleCollider::DescribeShape(ShapeDescription& out) const {
  out.kind = ShapeKind::Capsule;
  out.center = center_;
  out.radius = radius_;
  out.height = height_;
  out.axis = direction_;
}

}  // namespace engine
