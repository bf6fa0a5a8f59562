#pragma once
// Generated meshes written as a glTF 2.0 file (JSON with its buffer inside as a data URI), for
// a look in any 3D tool. Each mesh becomes a node of its name, placed in world space; each
// sub-mesh a primitive. glTF is right-handed with counter-clockwise fronts: mirroring x turns
// this world's clockwise fronts into those, as the importer (render/GltfImport.h) undoes.

#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <span>
#include <string>

namespace engine {

struct ExportedMesh {
  std::string name;
  const Mesh* mesh = nullptr;
  glm::mat4 toWorld{1.f};
};

// The file's text; false with `error` set when the library refuses the model.
[[nodiscard]] bool WriteGltf(std::span<const ExportedMesh> meshes, std::string& out, std::string& error);

}  // namespace engine
