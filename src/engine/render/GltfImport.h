#pragma once
// Reads one mesh of a glTF 2.0 file (.gltf with its buffers, or .glb) into a Mesh: positions,
// normals, the first texture coordinates and colours, triangles (each primitive becomes a
// sub-mesh) and morph targets as blend shapes, named by the mesh's "targetNames".
//
// glTF is right-handed with +z forward; this world is left-handed. x is mirrored (and the
// triangles turned round to stay clockwise), so a model's front stays at +z and its right at +x.
// Node transforms, materials, skins and animations are not read.
//
// Every file the glTF names (external buffers) must lie inside `assetsFolder`; nothing else is
// opened.

#include "engine/render/Mesh.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// `meshName` empty: the file's first mesh. Null with `error` set when the file cannot be read,
// holds no such mesh, or its data is out of bounds.
[[nodiscard]] std::shared_ptr<Mesh> ImportGltfMesh(const std::filesystem::path& file,
                                                   const std::filesystem::path& assetsFolder, std::string_view meshName,
                                                   std::string& error);

}  // namespace engine
