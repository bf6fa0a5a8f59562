/*
 * Turns the mesh names found in data files into shared meshes. Find tries the named table first,
 * then takes the name as a glTF path, resolves it through the asset database and imports it once
 * per key, keeping the error of a failed import as well. Register and Unregister change the same
 * process-wide tables, and the field codec reads through Find and writes back just the mesh's own
 * name.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/data/AssetDatabase.h"
#include "engine/render/GltfImport.h"
#include "engine/render/Primitives.h"

#include <functional>
#include <map>

namespace engine {
namespace {

struct Library {
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> named;  // built-ins and registered ones
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> files;  // by file on disk + "#mesh"
  std::map<std::string, std::string, std::less<>> fileErrors;        // a broken file fails once
};

// The tables are created on the first call, so the built-in shapes are generated on first use and
// not at program start.
Library& TheLibrary() {
  static Library library = [] {
    Library l;
    const std::pair<const char*, std::function<std::shared_ptr<Mesh>()>> builtIns[] = {
        {"Box", [] { return Primitives::Box(); }},         {"Sphere", [] { return Primitives::Sphere(); }},
        {"Cylinder", [] { return Primitives::Cylinder(); }}, {"Capsule", [] { return Primitives::Capsule(); }},
        {"Plane", [] { return Primitives::Plane(); }},     {"Quad", [] { return Primitives::Quad(); }},
        {"Shield", [] { return Primitives::Shield(); }},
    };
    for (const auto& [name, make] : builtIns) l.named[name] = make();
    return l;
  }();
  return library;
}

bool LooksLikeFile(std::string_view name) {
  const std::string_view path = name.substr(0, name.find('#'));
  auto ends = [&](std::string_view suffix) {
    // The strict comparison turns down a bare ".glb", which has no file name before the suffix.
    return path.size() > suffix.size() && path.substr(path.size() - suffix.size()) == suffix;
  };
  return ends(".gltf") || ends(".glb");
}

}  // namespace

std::shared_ptr<Mesh> MeshLibrary::Find(std::string_view name, std::string& error) {
  Library& library = TheLibrary();
  // Named meshes are tried before files, so a registered name that looks like a path hides the
  // file.
  if (auto it = library.named.find(name); it != library.named.end()) return it->second;
  if (!LooksLikeFile(name)) {
    error = "unknown mesh '" + std::string(name) +
            "' (a built-in shape: Box, Sphere, Cylinder, Capsule, Plane, Quad, Shield; a registered name; or a "
            ".gltf/.glb file)";
    return nullptr;
  }
  if (!AssetDatabase::TryCurrent()) {
    error = "meshes are read from the assets folder, and there is none now";
    return nullptr;
  }
  const size_t hash = name.find('#');
  const std::string_view path = name.substr(0, hash);
  const std::string_view meshName = hash == std::string_view::npos ? std::string_view() : name.substr(hash + 1);
  const auto file = AssetDatabase::Current().Resolve(path, error);
  if (!file) return nullptr;
  // The key uses the resolved path, so two spellings of one file share a mesh. "Pack.glb" and
  // "Pack.glb#" both have an empty mesh name and also share a key.
  const std::string key = file->lexically_normal().string() + "#" + std::string(meshName);
  if (auto it = library.files.find(key); it != library.files.end()) return it->second;
  if (auto it = library.fileErrors.find(key); it != library.fileErrors.end()) {
    error = it->second;
    return nullptr;
  }
  std::shared_ptr<Mesh> mesh = ImportGltfMesh(*file, AssetDatabase::Current().folder(), meshName, error);
  if (!mesh) {
    library.fileErrors[key] = error;
    return nullptr;
  }
  // The mesh takes the name it was asked for by, which lets Write produce a string that Find
  // accepts. A later request with another spelling gets this mesh under the first name.
  mesh->SetName(std::string(name));
  library.files[key] = mesh;
  return mesh;
}

void MeshLibrary::Register(std::string name, std::shared_ptr<Mesh> mesh) {
  if (!mesh) return;
  TheLibrary().named[std::move(name)] = std::move(mesh);
}

void MeshLibrary::Unregister(std::string_view name) {
  auto& named = TheLibrary().named;
  if (auto it = named.find(name); it != named.end()) named.erase(it);
}

// On failure `out` keeps its old value; it changes only for null or a mesh that was found.
bool FieldCodec<std::shared_ptr<Mesh>>::Read(const Json& value, std::shared_ptr<Mesh>& out, ReadContext& context) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  if (!value.is_string()) return context.Fail("expected the name of a mesh, found " + JsonKind(value));
  std::string error;
  std::shared_ptr<Mesh> mesh = MeshLibrary::Find(value.get_ref<const std::string&>(), error);
  if (!mesh) return context.Fail(error);
  out = std::move(mesh);
  return true;
}

Json FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value) {
  // A mesh without a name has nothing to be found by later, so it is written as null.
  if (!value || value->name().empty()) return nullptr;
  return value->name();
}

}  // namespace engine
