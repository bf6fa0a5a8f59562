#pragma once
// Builds the Bullet shape for a collider's description at its object's scale. Shapes are built
// around their own origin; the caller places them at the scaled centre.

#include "engine/physics/ShapeDescription.h"
#include "engine/physics/backend/Records.h"

#include <memory>
#include <string>

namespace engine::detail {

// Null (with `problem` set to a sentence) when the description makes no shape: a mesh
// without triangles, or with an index out of range. `mesh` receives a mesh's own data.
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDescription& description, const glm::vec3& scale,
                                             std::unique_ptr<MeshData>& mesh, std::string& problem);

// Where the shape's origin sits in its object's space, scale applied.
glm::vec3 ScaledCenter(const ShapeDescription& description, const glm::vec3& scale);

}  // namespace engine::detail
