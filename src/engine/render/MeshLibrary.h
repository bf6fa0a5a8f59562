#pragma once
// MeshLibrary: meshes by the name a data file gives them. A mesh field reads
//   - a built-in shape: "Box", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", "Shield"
//     (sizes in Primitives.h);
//   - a name that code registered (meshes built in code, e.g. a level's track);
//   - a glTF file under the assets folder: "meshes/Shield.gltf" (its first mesh) or
//     "meshes/Pack.glb#Shield" (the mesh of that name).
// Each name gives the same shared mesh for the whole run: treat it as read-only and edit a
// copy (`std::make_shared<Mesh>(*shared)`).

#include "engine/data/FieldCodec.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class MeshLibrary {
 public:
  // Null with `error` set when the name is none of the above or its file cannot be read.
  [[nodiscard]] static std::shared_ptr<Mesh> Find(std::string_view name, std::string& error);

  // Names a mesh built in code, so that files can use it. A name already taken is replaced
  // (renderers that hold the old mesh keep it).
  static void Register(std::string name, std::shared_ptr<Mesh> mesh);
  static void Unregister(std::string_view name);
};

// A mesh field: a name as above, or null.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
  static bool Read(const Json& value, std::shared_ptr<Mesh>& out, ReadContext& context);
  static Json Write(const std::shared_ptr<Mesh>& value);
  static void Copy(const std::shared_ptr<Mesh>& s, std::shared_ptr<Mesh>& d, const RefRemap&) { d = s; }
};

}  // namespace engine
