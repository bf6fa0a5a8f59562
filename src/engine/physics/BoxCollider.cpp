/*
 * Holds the box's fields and describes them to the field table and the physics world; each setter
 * marks the shape as changed.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/Describe.h"
#include "engine/physics/ShapeDescription.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::Describe(FieldTable& f) {
  Collider::Describe(f);
  f.Add("center", &BoxCollider::center_).Add("size", &BoxCollider::size_);
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

// The field table gets size_ itself, not SetSize, so the sign is dropped here too.
Bounds BoxCollider::localBounds() const { return {center_, glm::abs(size_) * 0.5f}; }

void BoxCollider::DescribeShape(ShapeDescription& out) const {
  out.kind = ShapeKind::Box;
  out.center = center_;
  out.size = size_;
}

}  // namespace engine
