#pragma once
// MeshCollider: a surface of triangles, for static scenery (roads, ramps, walls of any form).
// It never takes part in a body's motion: under a moving Rigidbody it follows its transform
// like any collider without a body (dynamic bodies cannot carry a triangle surface; a warning
// says so once). A mesh without triangles, or with an index out of range, takes no part.
//
// In files: "vertices": [[x, y, z], ...] and "triangles": [0, 1, 2, ...], in the object's
// space; code hands it a mesh with SetMesh.

#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {

class MeshCollider final : public Collider {
 public:
  static constexpr std::string_view TypeName = "MeshCollider";
  static void Describe(FieldTable& f);  // Collider's, then vertices, triangles

  [[nodiscard]] const std::vector<glm::vec3>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
  void SetMesh(std::span<const glm::vec3> vertices, std::span<const int> triangles);

  [[nodiscard]] Bounds localBounds() const override;
  void DescribeShape(ShapeDescription& out) const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
