/*
 * Turns a collider's shape description into a Bullet shape, with the object's scale baked into its
 * dimensions or vertices. BuildShape handles boxes, spheres and capsules itself and passes meshes
 * to BuildMesh, which also hands back the vertex and index storage its shape reads. ScaledCenter
 * supplies the offset the caller applies, since no shape contains its description's centre.
 */
#include "engine/physics/backend/ShapeFactory.h"

#include "engine/physics/backend/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Bullet keeps a thin shell (the margin) around shapes for robust contacts; thin boxes need a
// thinner one, or the shell would be thicker than the box.
constexpr float kDefaultMargin = 0.04f;
// Sizes are kept above this, so that a flat box (a floor, a plane-like trigger) stays a box.
constexpr float kSmallestExtent = 1e-4f;

std::unique_ptr<btCollisionShape> BuildMesh(const ShapeDescription& d, const glm::vec3& scale,
                                            std::unique_ptr<MeshData>& mesh, std::string& problem) {
  if (d.triangles.empty() || d.triangles.size() % 3 != 0) {
    problem = d.triangles.empty() ? "the mesh has no triangles"
                                  : "the triangle list holds " + std::to_string(d.triangles.size()) +
                                        " indexes, which is not a multiple of 3";
    return nullptr;
  }
  const int vertexCount = static_cast<int>(d.vertices.size());
  // With no vertices every index fails here, so front() below never meets an empty vector.
  for (int index : d.triangles) {
    if (index < 0 || index >= vertexCount) {
      problem = "the triangle index " + std::to_string(index) + " is outside the " + std::to_string(vertexCount) +
                " vertices";
      return nullptr;
    }
  }
  auto data = std::make_unique<MeshData>();
  data->vertices.reserve(d.vertices.size());
  for (const glm::vec3& v : d.vertices) data->vertices.push_back(ToBullet(v * scale));
  data->indices.assign(d.triangles.begin(), d.triangles.end());
  // Bullet keeps these pointers and copies nothing, so both vectors must be filled by now and
  // never resized while the shape lives.
  data->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
      vertexCount, data->vertices.front().m_floats, static_cast<int>(sizeof(btVector3)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
  // Only the owning pointer moves; the addresses Bullet holds stay valid. The caller must keep
  // this data as long as the shape.
  mesh = std::move(data);
  return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ShapeDescription& d, const glm::vec3& scale,
                                             std::unique_ptr<MeshData>& mesh, std::string& problem) {
  const glm::vec3 s = glm::abs(scale);
  // Frees the data of an earlier mesh, so a shape built on it must not be used after this call.
  mesh.reset();
  switch (d.kind) {
    case ShapeKind::Box: {
      const glm::vec3 half = glm::max(glm::abs(d.size) * s * 0.5f, glm::vec3(kSmallestExtent));
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      // Half extents of 0.5, 0.01 and 0.5 give a margin of 0.005 instead of 0.04.
      box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ShapeKind::Sphere: {
      const float radius = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), kSmallestExtent);
      return std::make_unique<btSphereShape>(radius);
    }
    case ShapeKind::Capsule: {
      const int axis = static_cast<int>(d.axis);
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = std::max(std::abs(d.radius) * across, kSmallestExtent);
      // The description's height includes both caps, while Bullet wants the distance between their
      // centres. On the Y axis, radius 0.5 and height 2 at scale (2, 3, 1) give radius 1 and 6 - 2
      // = 4 between; a height shorter than the caps gives 0, a sphere.
      const float between = std::max(std::abs(d.height) * along - 2.f * radius, 0.f);
      if (d.axis == CapsuleAxis::X) return std::make_unique<btCapsuleShapeX>(radius, between);
      if (d.axis == CapsuleAxis::Z) return std::make_unique<btCapsuleShapeZ>(radius, between);
      return std::make_unique<btCapsuleShape>(radius, between);
    }
    case ShapeKind::Mesh:
      return BuildMesh(d, scale, mesh, problem);  // a mirrored mesh stays a surface: both faces collide
  }
  problem = "unknown shape";
  return nullptr;
}

// Uses the signed scale, so mirroring moves the centre to the other side. Mesh vertices are scaled
// about the object's origin and need no offset.
glm::vec3 ScaledCenter(const ShapeDescription& d, const glm::vec3& scale) {
  return d.kind == ShapeKind::Mesh ? glm::vec3(0.f) : d.center * scale;
}

}  // namespace engine::detail
