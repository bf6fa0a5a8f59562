/*
 * Joins the linked mesh parts into a single mesh and hands it to a renderer, and on request to a
 * collider, on a scene object of its own. A build first gets or makes that object, because the
 * parts' world-space points must be brought into its local space. It then groups the triangles
 * into sub-meshes, with the material list kept in step, and replaces the earlier mesh.
 */
#include "engine/splines/MeshOutput.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/splines/ExtrusionModules.h"
#include "engine/splines/SplineGenerator.h"

#include <algorithm>

namespace engine {

// The object is left alone while the generator is being torn down. TryCurrent is asked before
// Current, since the module may outlive the world.
MeshOutput::~MeshOutput() {
  if (object_ && !generator().tearingDown() && World::TryCurrent() != nullptr) World::Current().DestroyImmediate(*object_);
}

GameObject& MeshOutput::outputObject() {
  if (!object_) {
    GameObject& object = World::Current().CreateObject(name.empty() ? "Mesh Output" : name);
    object.transform().SetParent(&generator().transform(), false);
    // Build fetches this renderer without a null check, so it has to stay on the object.
    object.AddComponent<MeshRenderer>();
    object_ = &object;
  }
  return *object_;
}

void MeshOutput::Build() {
  GameObject& object = outputObject();
  object.SetLayer(std::clamp(layer, 0, 31));
  std::vector<const MeshPart*> parts;
  for (MeshPartSource* source : AllInputs<MeshPartSource>(0)) {
    // A part without triangles would only add an empty sub-mesh and a material slot for it.
    if (!source->part().indices.empty()) parts.push_back(&source->part());
  }
  // One sub-mesh per material (combined) or per part, in link order.
  std::vector<std::shared_ptr<Material>> materials;
  // Grows in step with materials: materials[i] is drawn on subMeshes[i].
  std::vector<std::vector<uint32_t>> subMeshes;
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  const Transform& space = object.transform();
  for (const MeshPart* part : parts) {
    // Each part's indices start at its own first vertex. After a part with 4 vertices, index 0 of
    // the next becomes 4.
    const auto base = static_cast<uint32_t>(positions.size());
    for (const glm::vec3& p : part->positions) positions.push_back(space.InverseTransformPoint(p));
    for (const glm::vec3& n : part->normals) normals.push_back(glm::normalize(space.InverseTransformDirection(n)));
    uvs.insert(uvs.end(), part->uvs.begin(), part->uvs.end());
    size_t slot = subMeshes.size();
    if (combine) {
      // A material not seen yet gives the end position, which equals subMeshes.size() and so opens
      // a new slot. Parts with materials A, B, A take slots 0, 1, 0 when combined and 0, 1, 2
      // otherwise.
      auto it = std::find(materials.begin(), materials.end(), part->material);
      slot = static_cast<size_t>(it - materials.begin());
    }
    if (slot == subMeshes.size()) {
      subMeshes.emplace_back();
      materials.push_back(part->material);
    }
    for (uint32_t i : part->indices) subMeshes[slot].push_back(base + i);
  }
  auto mesh = std::make_shared<Mesh>(object.name());
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUVs(std::move(uvs));
  for (size_t i = 0; i < subMeshes.size(); ++i) {
    if (i == 0) {
      mesh->SetTriangles(std::move(subMeshes[0]));
    } else {
      mesh->AddSubMesh(subMeshes[i]);
    }
  }
  mesh_ = mesh;
  auto* renderer = object.GetComponent<MeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SetSharedMaterials(std::move(materials));

  auto* meshCollider = object.GetComponent<MeshCollider>();
  if (collider == MeshColliderMode::Mesh) {
    // A collider from an earlier build is reused and refilled; in the other mode it is removed.
    if (meshCollider == nullptr) meshCollider = object.AddComponent<MeshCollider>();
    std::vector<int> triangles(mesh->triangles().begin(), mesh->triangles().end());
    meshCollider->SetMesh(mesh->vertices(), triangles);
  } else if (meshCollider != nullptr) {
    World::Current().DestroyImmediate(*meshCollider);
  }
}

}  // namespace engine
