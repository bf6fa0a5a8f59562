#pragma once
// SkinnedMeshRenderer: draws a mesh with its blend shapes mixed in by weight.
//
//   {"type": "SkinnedMeshRenderer", "fields": {"mesh": "Shield", "blendShapeWeights": [40],
//                                              "materials": ["materials/Shield.asset.json"]}}
//
// Weights are 0..100 per shape (0: the mesh as it is, 100: the whole of the shape's offsets);
// values outside are clamped. The mixed mesh is rebuilt only when a weight or the mesh changes,
// and its bounds follow the weights (a wider shield has wider bounds). Bones are not part of
// this renderer: the meshes here bend by blend shapes only.

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  static constexpr std::string_view TypeName = "SkinnedMeshRenderer";
  static void Describe(FieldTable& f);

  [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  // Index out of the mesh's shapes: logged, and reads as 0.
  [[nodiscard]] float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  [[nodiscard]] int blendShapeCount() const { return mesh_ ? mesh_->blendShapeCount() : 0; }

  // A copy of the mesh as it is drawn now, with the weights applied.
  [[nodiscard]] std::shared_ptr<Mesh> BakeMesh();

  [[nodiscard]] std::shared_ptr<Mesh> drawnMesh() override;
  [[nodiscard]] Bounds localBounds() override;

 private:
  void Rebuild();

  std::shared_ptr<Mesh> mesh_;
  std::vector<float> weights_;  // one per blend shape of the mesh; missing ones are 0

  std::shared_ptr<Mesh> blended_;    // the mesh with the weights applied; built when drawn
  std::vector<float> blendedWeights_;  // the weights `blended_` was built with
  const Mesh* blendedFrom_ = nullptr;
  uint64_t blendedVersion_ = 0;
  std::vector<float> scratchWeights_;
  std::vector<glm::vec3> scratchPositions_;
  std::vector<glm::vec3> scratchNormals_;
};

}  // namespace engine
