#pragma once
// MeshRenderer: draws a mesh with the object's transform.
//
//   {"type": "MeshRenderer", "fields": {"mesh": "Sphere",
//                                       "materials": [{"asset": "materials/Red.asset.json"}]}}
//
// Renderers that share a mesh and a material are drawn together in one call.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  static constexpr std::string_view TypeName = "MeshRenderer";
  static void Describe(FieldTable& f);

  [[nodiscard]] const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  [[nodiscard]] std::shared_ptr<Mesh> drawnMesh() override { return mesh_; }
  [[nodiscard]] Bounds localBounds() override { return mesh_ ? mesh_->bounds() : Bounds{}; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
