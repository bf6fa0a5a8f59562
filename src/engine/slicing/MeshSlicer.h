#pragma once
// Cutting a mesh in two along a plane. Each half keeps the triangles on its side (those that
// cross the plane are split at it) and gets a cap over the cut, so that a closed mesh gives two
// closed halves. The cap is the last sub-mesh of each half; the other sub-meshes keep their
// order, so the halves take the original's materials plus one for the cap.
//
// Plane: the points p with dot(normal, p) == distance, in the mesh's space; the positive half
// holds the side the normal points to.

#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {

struct SlicePlane {
  glm::vec3 normal{0, 1, 0};
  float distance = 0.f;
};

struct MeshSlices {
  std::shared_ptr<Mesh> positive;  // null when nothing of the mesh lies on that side
  std::shared_ptr<Mesh> negative;
  // Both halves exist: the plane went through the mesh.
  [[nodiscard]] bool cut() const { return positive != nullptr && negative != nullptr; }
};

[[nodiscard]] MeshSlices SliceMesh(const Mesh& mesh, const SlicePlane& plane);

// The volume a closed mesh holds (negative when its triangles face inwards).
[[nodiscard]] float MeshVolume(const Mesh& mesh);

}  // namespace engine
