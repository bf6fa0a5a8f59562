/*
 * Packs meshes into one glTF model in memory and has tinygltf print it as JSON text. The vertices
 * of a mesh are moved to world space, mirrored and stored as byte views in a single shared buffer.
 * Accessors say how a view is read, primitives name accessors, and a node puts the mesh in the
 * scene. These links are indices into the model's lists, so an item is appended before its number
 * is used.
 */
#include "engine/splines/GltfExport.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <tiny_gltf.h>

#include <cstring>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// Appends raw bytes to the model's one buffer as a view of its own; returns the view's index.
template <class T>
int AddView(tinygltf::Model& model, const std::vector<T>& data, int target) {
  // An accessor must start at a multiple of its component size, so the buffer is padded first: 10
  // bytes would grow to 12 before the view begins. The model must already hold its buffer.
  auto& bytes = model.buffers[0].data;
  while (bytes.size() % 4 != 0) bytes.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = bytes.size();
  view.byteLength = data.size() * sizeof(T);
  view.target = target;
  const size_t at = bytes.size();
  // The pointer is taken after the resize, which may move the bytes. An empty list skips memcpy,
  // as its data() may be null.
  bytes.resize(at + view.byteLength);
  if (!data.empty()) std::memcpy(bytes.data() + at, data.data(), view.byteLength);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size() - 1);
}

// count is in elements, not numbers: 12 floats read as VEC3 make 4. The accessor's own offset
// stays at zero, so it reads from the start of its view.
int AddAccessor(tinygltf::Model& model, int view, int componentType, int type, size_t count) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.componentType = componentType;
  accessor.type = type;
  accessor.count = count;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

}  // namespace

bool WriteGltf(std::span<const ExportedMesh> meshes, std::string& out, std::string& error) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "nalo track";
  model.buffers.emplace_back();
  tinygltf::Scene scene;
  for (const ExportedMesh& exported : meshes) {
    if (exported.mesh == nullptr || exported.mesh->vertexCount() == 0) continue;
    const Mesh& mesh = *exported.mesh;
    // The inverse transpose keeps normals square to the surface under uneven scale: where x is
    // stretched by 2, a normal's x is halved before normalizing. toWorld must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(exported.toWorld)));
    std::vector<float> positions, normals;
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int i = 0; i < mesh.vertexCount(); ++i) {
      glm::vec3 p(exported.toWorld * glm::vec4(mesh.vertices()[static_cast<size_t>(i)], 1.f));
      // Mirrored before the bounds are taken, so that they describe the written values: x from 1
      // to 3 is stored as -3 to -1.
      p.x = -p.x;
      low = glm::min(low, p);
      high = glm::max(high, p);
      positions.insert(positions.end(), {p.x, p.y, p.z});
      glm::vec3 n = i < static_cast<int>(mesh.normals().size()) ? glm::normalize(normalMatrix * mesh.normals()[static_cast<size_t>(i)])
                                                                : glm::vec3(0, 1, 0);
      normals.insert(normals.end(), {-n.x, n.y, n.z});
    }
    const int positionAccessor = AddAccessor(model, AddView(model, positions, TINYGLTF_TARGET_ARRAY_BUFFER),
                                             TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, positions.size() / 3);
    // glTF requires bounds on POSITION. back() is the position accessor only until the next
    // AddAccessor call, so they are set here.
    model.accessors.back().minValues = {low.x, low.y, low.z};
    model.accessors.back().maxValues = {high.x, high.y, high.z};
    const int normalAccessor = AddAccessor(model, AddView(model, normals, TINYGLTF_TARGET_ARRAY_BUFFER),
                                           TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, normals.size() / 3);
    tinygltf::Mesh gltfMesh;
    gltfMesh.name = exported.name;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      const SubMesh sub = mesh.subMesh(s);
      if (sub.indexCount == 0) continue;
      // Indices count from the mesh's first vertex, so a slice needs no rebasing and the
      // primitives can share the same two vertex accessors.
      std::vector<uint32_t> indices(mesh.triangles().begin() + sub.firstIndex,
                                    mesh.triangles().begin() + sub.firstIndex + sub.indexCount);
      tinygltf::Primitive primitive;
      primitive.mode = TINYGLTF_MODE_TRIANGLES;
      primitive.attributes["POSITION"] = positionAccessor;
      primitive.attributes["NORMAL"] = normalAccessor;
      primitive.indices = AddAccessor(model, AddView(model, indices, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
      gltfMesh.primitives.push_back(primitive);
    }
    // A glTF mesh needs at least one primitive, so a mesh whose sub-meshes are all empty gets no
    // node either.
    if (gltfMesh.primitives.empty()) continue;
    model.meshes.push_back(gltfMesh);
    tinygltf::Node node;
    node.name = exported.name;
    node.mesh = static_cast<int>(model.meshes.size() - 1);
    model.nodes.push_back(node);
    scene.nodes.push_back(static_cast<int>(model.nodes.size() - 1));
  }
  model.scenes.push_back(scene);
  model.defaultScene = 0;
  std::ostringstream stream;
  tinygltf::TinyGLTF writer;
  // The flags ask for indented JSON rather than the binary form. out is assigned only after
  // success.
  if (!writer.WriteGltfSceneToStream(&model, stream, true, false)) {
    error = "the glTF writer refused the model";
    return false;
  }
  out = stream.str();
  return true;
}

}  // namespace engine
