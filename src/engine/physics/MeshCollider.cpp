/*
 * Keeps its own copy of a triangle surface, reports the box around it and passes both lists on as
 * a shape description.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/data/Describe.h"
#include "engine/physics/ShapeDescription.h"

#include <glm/common.hpp>

namespace engine {

void MeshCollider::Describe(FieldTable& f) {
  Collider::Describe(f);
  f.Add("vertices", &MeshCollider::vertices_).Add("triangles", &MeshCollider::triangles_);
}

// Indices are not checked here; the change is announced once both lists are replaced.
void MeshCollider::SetMesh(std::span<const glm::vec3> vertices, std::span<const int> triangles) {
  vertices_.assign(vertices.begin(), vertices.end());
  triangles_.assign(triangles.begin(), triangles.end());
  ShapeChanged();
}

Bounds MeshCollider::localBounds() const {
  // front() needs a vertex, so an empty mesh gets default bounds.
  if (vertices_.empty()) return {};
  glm::vec3 low = vertices_.front();
  glm::vec3 high = vertices_.front();
  for (const glm::vec3& v : vertices_) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  return Bounds::FromMinMax(low, high);
}

void MeshCollider::DescribeShape(ShapeDescription& out) const {
  out.kind = ShapeKind::Mesh;
  out.vertices = vertices_;
  out.triangles = triangles_;
}

}  // namespace engine
