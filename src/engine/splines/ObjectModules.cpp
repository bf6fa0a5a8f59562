/*
 * Lays copies of a template along a path in three stages. The input measures each template, the
 * spots turn that size and a stretch of path into positions, rotations and scales, and the output
 * instantiates a template for each spot under a holder object. Spots name templates by index only,
 * so both later stages check the index against the list they are linked to. A rebuild discards the
 * earlier spots and copies first.
 */
#include "engine/splines/ObjectModules.h"

#include "engine/data/Prefab.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/splines/PathModules.h"
#include "engine/splines/SplineGenerator.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

namespace {

// The template's renderers, in the root's space; a template without any takes one unit.
glm::vec3 TemplateSize(const GameObject& root) {
  std::vector<Renderer*> renderers;
  root.GetComponentsInChildren(renderers, true);
  Bounds total;
  bool any = false;
  const glm::mat4 toRoot = root.transform().worldToLocalMatrix();
  for (Renderer* r : renderers) {
    const Bounds local = r->localBounds();
    const glm::mat4 m = toRoot * r->transform().localToWorldMatrix();
    // The bits of corner pick the signs: 5 is binary 101, giving +x, -y, +z. All eight corners are
    // needed, because a turned child's box no longer lines up with the root's axes.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 c = local.center + local.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      const glm::vec3 p(m * glm::vec4(c, 1.f));
      if (!any) {
        // The box starts at the first corner with no extent, so the origin is not counted in by
        // mistake.
        total = Bounds{p, glm::vec3(0.f)};
        any = true;
      } else {
        total.Encapsulate(p);
      }
    }
  }
  return any ? total.size() : glm::vec3(1.f);
}

// Turns a copy's z axis along the path; the modes differ in which up vector and how much of the
// tangent they use.
glm::quat PathRotation(const PathSample& s, SpotRotationMode mode) {
  switch (mode) {
    case SpotRotationMode::Full: return glm::quatLookAtLH(s.tangent, s.up);
    case SpotRotationMode::Direction: return glm::quatLookAtLH(s.tangent, glm::vec3(0, 1, 0));
    case SpotRotationMode::Horizontal: {
      glm::vec3 flat(s.tangent.x, 0.f, s.tangent.z);
      // On a vertical path nothing is left of the flattened tangent, and normalizing it would give
      // NaN, so the copy stays unturned.
      return glm::length(flat) > 1e-5f ? glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    }
    case SpotRotationMode::Independent: break;
  }
  return {1, 0, 0, 0};
}

}  // namespace

void ObjectInput::Build() {
  for (ObjectEntry& entry : objects) entry.size = entry.object ? TemplateSize(entry.object->root()) : glm::vec3(1.f);
}

// The spots are cleared before the checks, so a missing link or a bad index leaves none behind.
void VolumeSpots::Build() {
  spots_.clear();
  const PathSource* path = FirstInput<PathSource>(PathSlot);
  const ObjectInput* input = FirstInput<ObjectInput>(BoundsSlot);
  // PathInput gives a spline but no samples, so the path has to come through RasterPath.
  if (path == nullptr || input == nullptr || path->path().spline == nullptr || path->path().samples.empty()) return;
  if (group.objectIndex < 0 || static_cast<size_t>(group.objectIndex) >= input->objects.size()) return;
  const ObjectEntry& entry = input->objects[static_cast<size_t>(group.objectIndex)];
  if (!entry.object) return;
  const Spline& spline = *path->path().spline;
  const glm::vec3 scale = group.uniformScaling ? glm::vec3(group.scale.x) : group.scale;
  // A negative scale mirrors the copy, yet it still takes up a positive length.
  const glm::vec3 size = entry.size * glm::abs(scale);
  // Every copy takes at least a hair of the path, so that a row always ends.
  const float step = std::max(size.z + std::max(group.spaceAfter, 0.f), 1e-3f);
  const float end = spline.PercentToDistance(to);
  const glm::vec3 offset = group.relativeTranslation ? group.translation * size : group.translation;
  // d is where a copy begins. With length 2, gap 1 and a stretch from 0 to 10, copies start at 0,
  // 3 and 6; one at 9 would end at 11. The gap after the last copy need not fit, and the small
  // tolerance keeps a copy that ends exactly on the limit despite rounding.
  for (float d = spline.PercentToDistance(from); d + size.z <= end + 1e-4f; d += step) {
    // The frame is taken at the copy's middle, so a copy from 3 to 5 sits at distance 4.
    const PathSample s = FrameAtDistance(path->path().samples, d + size.z * 0.5f);
    Spot spot;
    spot.objectIndex = group.objectIndex;
    spot.position = s.position + s.right * offset.x + s.up * offset.y + s.tangent * offset.z;
    // The group's rotation is applied first, in the copy's own axes, and the path's rotation after
    // it.
    spot.rotation = PathRotation(s, group.rotationMode) * glm::quat(glm::radians(group.rotation));
    spot.scale = scale;
    spots_.push_back(spot);
    if (!lastItemRepeats) break;
  }
}

ObjectOutput::~ObjectOutput() {
  if (holder_ && !generator().tearingDown() && World::TryCurrent() != nullptr) World::Current().DestroyImmediate(*holder_);
}

void ObjectOutput::Clear() {
  if (!holder_) return;
  // Destroying a child can change the holder's list, so the walk goes over a copy of it.
  std::vector<Transform*> children(holder_->transform().children().begin(), holder_->transform().children().end());
  for (Transform* child : children) World::Current().DestroyImmediate(child->gameObject());
}

std::vector<GameObject*> ObjectOutput::copies() const {
  std::vector<GameObject*> out;
  if (!holder_) return out;
  for (Transform* child : holder_->transform().children()) {
    // Only children whose own parent link still points at the holder are counted.
    if (child->parent() == &holder_->transform()) out.push_back(&child->gameObject());
  }
  return out;
}

void ObjectOutput::Build() {
  if (!holder_) {
    GameObject& holder = World::Current().CreateObject(name.empty() ? "Object Output" : name);
    holder.transform().SetParent(&generator().transform(), false);
    holder_ = &holder;
  }
  // Cleared before the input is looked up, so that unlinking the templates also removes the old
  // copies.
  Clear();
  const ObjectInput* input = FirstInput<ObjectInput>(TemplatesSlot);
  if (input == nullptr) return;
  for (const VolumeSpots* spots : AllInputs<VolumeSpots>(SpotsSlot)) {
    for (const Spot& spot : spots->spots()) {
      // The spots may have been laid out against a different object input, so their index is
      // checked again here.
      if (spot.objectIndex < 0 || static_cast<size_t>(spot.objectIndex) >= input->objects.size()) continue;
      const auto& object = input->objects[static_cast<size_t>(spot.objectIndex)].object;
      if (!object) continue;
      GameObject& copy = World::Current().Instantiate(object->root(), spot.position, spot.rotation, &holder_->transform());
      copy.transform().SetPosition(spot.position);
      copy.transform().SetRotation(spot.rotation);
      // The spot's scale multiplies the copy's own: a template scaled by 2 with a spot scale of
      // 1.5 ends up at 3.
      copy.transform().SetLocalScale(copy.transform().localScale() * spot.scale);
    }
  }
}

}  // namespace engine
