/*
 * Queues requested cuts and carries them out in a later update, replacing the object with two new
 * ones. SliceAsync stores the plane in local space, OnUpdate picks the requests from earlier
 * frames, Cut decides and slices, and MakeHalf builds each resulting object. The list of taken ids
 * links these steps: Cut checks and extends it, and MakeHalf passes it on to the halves.
 */
#include "engine/slicing/Sliceable.h"

#include "engine/base/Time.h"
#include "engine/data/Describe.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <limits>

namespace engine {

int NewSliceId() {
  static int last = 0;
  // Starts at 1 and goes back to 1 after the largest int, which skips 0 and avoids signed
  // overflow. Ids repeat after such a wrap.
  last = last == std::numeric_limits<int>::max() ? 1 : last + 1;
  return last;
}

void Sliceable::Describe(FieldTable& f) {
  Component::Describe(f);
  f.Add("capMaterial", &Sliceable::capMaterial).Add("halfMass", &Sliceable::halfMass);
}

bool Sliceable::HasTaken(int sliceId) const { return std::find(taken_.begin(), taken_.end(), sliceId) != taken_.end(); }

void Sliceable::SliceAsync(const glm::vec3& normal, float distance, int sliceId, Callback callback) {
  // The plane is kept in the object's space as it is now: the cut happens where it was asked.
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  const glm::vec3 worldNormal = glm::length(normal) > 1e-8f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
  const glm::vec3 localPoint = transform().InverseTransformPoint(worldNormal * distance);
  // A plane normal goes into local space by the transposed matrix, not the inverse one, so it
  // stays perpendicular under uneven scale. For an unrotated, parentless object at x = 5 with
  // scale 2, the world plane x = 9 becomes local x = 2.
  const glm::vec3 localNormal = glm::normalize(glm::transpose(glm::mat3(toWorld)) * worldNormal);
  pending_.push_back({{localNormal, glm::dot(localNormal, localPoint)}, sliceId, std::move(callback), static_cast<uint64_t>(Time::frameCount())});
}

void Sliceable::OnUpdate() {
  if (pending_.empty()) return;
  const auto frame = static_cast<uint64_t>(Time::frameCount());
  // Due jobs leave the queue before any callback runs, so a callback may call SliceAsync here
  // without disturbing the loop. Its request waits for a later frame.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->askedInFrame < frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& job : due) {
    // Once one job has cut the object it is inactive, so the remaining jobs are declined, but
    // their callbacks still run.
    const SliceResult result = Cut(job);
    if (job.callback) job.callback(result);
  }
}

SliceResult Sliceable::Cut(const Pending& job) {
  SliceResult result;
  if (job.sliceId == 0 || HasTaken(job.sliceId) || !gameObject().activeInHierarchy()) return result;
  std::shared_ptr<Mesh> mesh;
  if (auto* skinned = GetComponent<SkinnedMeshRenderer>()) {
    mesh = skinned->BakeMesh();
  } else if (auto* plain = GetComponent<MeshRenderer>()) {
    mesh = plain->mesh();
  }
  if (!mesh) return result;
  MeshSlices slices = SliceMesh(*mesh, job.plane);
  // Recorded even if the plane misses, so the same id cannot be tried again on this object. A
  // request that found no mesh does not use up its id.
  taken_.push_back(job.sliceId);
  if (!slices.cut()) return result;
  result.sliced = true;
  result.positiveObject = &MakeHalf(slices.positive, " (upper)", job.sliceId);
  result.negativeObject = &MakeHalf(slices.negative, " (lower)", job.sliceId);
  gameObject().SetActive(false);
  return result;
}

GameObject& Sliceable::MakeHalf(const std::shared_ptr<Mesh>& mesh, const char* suffix, int sliceId) {
  GameObject& half = World::Current().CreateObject(gameObject().name() + suffix);
  Transform& t = half.transform();
  // The half's vertices are still in the original's local space, so the same parent and local
  // values put it exactly where it was.
  t.SetParent(transform().parent(), false);
  t.SetLocalPosition(transform().localPosition());
  t.SetLocalRotation(transform().localRotation());
  t.SetLocalScale(transform().localScale());
  half.SetLayer(gameObject().layer());
  half.SetTag(gameObject().tag());

  const auto* source = GetComponent<Renderer>();
  std::vector<std::shared_ptr<Material>> materials = source != nullptr ? source->sharedMaterials() : std::vector<std::shared_ptr<Material>>{};
  // Material slots must match the half's sub-meshes, with the cap last. Three original sub-meshes
  // with materials A, B give A, B, B and then the cap's; surplus materials are dropped.
  materials.resize(static_cast<size_t>(std::max(mesh->subMeshCount() - 1, 0)), materials.empty() ? nullptr : materials.back());
  materials.push_back(capMaterial ? capMaterial : (materials.empty() ? nullptr : materials.front()));
  auto* renderer = half.AddComponent<MeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SetSharedMaterials(std::move(materials));

  auto* box = half.AddComponent<BoxCollider>();
  box->SetCenter(mesh->bounds().center);
  // A half can be flat along an axis; the minimum keeps the box from having no thickness there.
  box->SetSize(glm::max(mesh->bounds().size(), glm::vec3(0.01f)));
  half.AddComponent<Rigidbody>()->SetMass(halfMass);

  auto* again = half.AddComponent<Sliceable>();
  again->capMaterial = capMaterial;
  again->halfMass = halfMass;
  again->taken_ = taken_;
  again->taken_.push_back(sliceId);
  return half;
}

}  // namespace engine
