/*
 * Mixes a mesh's blend shapes by weight into a private copy, blended_, and draws that copy. The
 * setters only store values; drawnMesh, localBounds and BakeMesh each call Rebuild first, which
 * compares the mesh, its version and the weights with those of the last build and does work only
 * when one differs.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= blendShapeCount()) {
    Log::Error("SkinnedMeshRenderer on '{}': there is no blend shape {} (the mesh has {}).", gameObject().name(), index,
               blendShapeCount());
    return 0.f;
  }
  // The stored list may be shorter than the mesh's shape count.
  return static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    Log::Error("SkinnedMeshRenderer on '{}': there is no blend shape {} (the mesh has {}).", gameObject().name(), index,
               blendShapeCount());
    return;
  }
  // The list grows just far enough: setting shape 2 on an empty list stores 0, 0 and the weight.
  if (weights_.size() <= static_cast<size_t>(index)) weights_.resize(static_cast<size_t>(index) + 1, 0.f);
  weights_[static_cast<size_t>(index)] = std::clamp(weight, 0.f, 100.f);
}

void SkinnedMeshRenderer::Rebuild() {
  if (!mesh_) {
    blended_.reset();
    blendedFrom_ = nullptr;
    return;
  }
  // Weights read from a file are not clamped on the way in.
  std::vector<float>& weights = scratchWeights_;
  // One weight per shape, whatever was stored: for a mesh with one shape, 130 and 40 become just
  // 100, and missing weights are 0.
  weights.assign(static_cast<size_t>(mesh_->blendShapeCount()), 0.f);
  for (size_t i = 0; i < weights.size() && i < weights_.size(); ++i) weights[i] = std::clamp(weights_[i], 0.f, 100.f);
  if (blended_ && blendedFrom_ == mesh_.get() && blendedVersion_ == mesh_->version() && weights == blendedWeights_) return;

  // A new copy is made only for another mesh or version. When just the weights change, the same
  // copy is rewritten, so a pointer from an earlier drawnMesh call sees the new shape.
  if (!blended_ || blendedFrom_ != mesh_.get() || blendedVersion_ != mesh_->version()) {
    blended_ = std::make_shared<Mesh>(*mesh_);
    blended_->ClearBlendShapes();
    if (blended_->normals().empty()) blended_->RecalculateNormals();
  }
  if (mesh_->blendShapeCount() > 0) {
    // Blending starts from the source mesh and not from the last result, so offsets do not pile up
    // from one rebuild to the next.
    mesh_->Blend(weights, scratchPositions_, scratchNormals_);
    // The copy keeps its uv, colour and triangle lists; only positions and normals move.
    const bool hadNormals = !mesh_->normals().empty();
    blended_->SetVertices(scratchPositions_);
    if (hadNormals) {
      blended_->SetNormals(scratchNormals_);
    } else {
      blended_->RecalculateNormals();
    }
  }
  // These three are what the early return above compares against, so they must be updated together
  // with blended_.
  blendedFrom_ = mesh_.get();
  blendedVersion_ = mesh_->version();
  blendedWeights_ = weights;
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::drawnMesh() {
  Rebuild();
  return blended_;
}

Bounds SkinnedMeshRenderer::localBounds() {
  Rebuild();
  return blended_ ? blended_->bounds() : Bounds{};
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::BakeMesh() {
  Rebuild();
  // A separate mesh, because later rebuilds may rewrite blended_ in place.
  return blended_ ? std::make_shared<Mesh>(*blended_) : nullptr;
}

void SkinnedMeshRenderer::Describe(FieldTable& f) {
  Renderer::Describe(f);
  f.Add("mesh", &SkinnedMeshRenderer::mesh_).Add("blendShapeWeights", &SkinnedMeshRenderer::weights_);
}

}  // namespace engine
