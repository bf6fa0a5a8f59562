#pragma once
// Procedural meshes. The sizes are those level designers expect of the built-in shapes, all
// centred on the origin:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 (y from -1 to 1), with caps
//   Capsule   diameter 1, height 2 overall (half-spheres of radius 0.5 at y = +-0.5)
//   Plane     10 x 10 on x and z, facing +y, 10 x 10 cells
//   Quad      1 x 1 on x and y, facing -z (towards a camera that looks along +z)
//   Shield    a curved slab 1 wide, 0.6 high and 0.1 thick, bowed towards +z, with blend shape
//             0 "Width": at weight 100 it is 3 wide (the cannon's shield)

#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

struct ShieldShape {
  float halfWidth = 0.5f;      // at blend weight 0
  float wideHalfWidth = 1.5f;  // at blend weight 100
  float height = 0.6f;
  float thickness = 0.1f;
  float bow = 0.15f;  // how far the middle stands ahead of the ends, in units along +z
  int segments = 16;
};

class Primitives {
 public:
  [[nodiscard]] static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.f));
  [[nodiscard]] static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  [[nodiscard]] static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
  [[nodiscard]] static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24,
                                                     int ringsPerCap = 8);
  [[nodiscard]] static std::shared_ptr<Mesh> Plane(float size = 10.f, int cells = 10);
  [[nodiscard]] static std::shared_ptr<Mesh> Quad(float size = 1.f);
  [[nodiscard]] static std::shared_ptr<Mesh> Shield(const ShieldShape& shape = {});
};

}  // namespace engine
