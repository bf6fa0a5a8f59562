#pragma once
// The shape a collider asks the physics world for, in its object's space before the object's
// scale. The world builds its own collision shape from it (and from the object's scale) each
// time the collider says its shape changed.

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// The axis a capsule's length runs along, in its object's space.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

struct ShapeDescription {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};  // box: full size on each axis
  float radius = 0.5f;  // sphere, capsule
  float height = 2.f;   // capsule: end to end, caps included
  CapsuleAxis axis = CapsuleAxis::Y;
  std::span<const glm::vec3> vertices;  // mesh
  std::span<const int> triangles;       // mesh: three vertex indexes per triangle
};

}  // namespace engine
