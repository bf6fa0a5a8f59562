#pragma once
// Renderer: the base of the components that draw a mesh (MeshRenderer, SkinnedMeshRenderer).
// It holds the materials, one per slot: slot i draws sub-mesh i of the mesh, and slots past
// the last sub-mesh draw the last one again. A renderer draws while it is enabled on an active
// object and its layer is in the camera's culling mask.
//
// Shared materials and instances. `sharedMaterials` are the materials as loaded: every renderer
// that names one file draws with the same material, and changing it changes all of them.
// `material()` / `materials()` give this renderer's own copies: the first call copies every slot
// (so later changes touch this renderer alone) and the copies stay its materials from then on.
// Setting shared materials again drops the copies.

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

class Renderer : public Component {
 public:
  static constexpr std::string_view TypeName = "Renderer";
  static void Describe(FieldTable& f);

  [[nodiscard]] const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0; null when the renderer has no materials (it then draws with a plain white one).
  [[nodiscard]] std::shared_ptr<Material> sharedMaterial() const;
  // Replaces slot 0 (adding it when there is none); the other slots stay.
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copies (made on the first call; see the top of this file). material()
  // is slot 0, created when there is none.
  Material& material();
  [[nodiscard]] std::vector<std::shared_ptr<Material>> materials();
  // Makes these the renderer's own materials: they are not copied again.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  [[nodiscard]] int materialCount() const { return static_cast<int>(materials_.size()); }

  // The mesh this renderer draws this frame (for a skinned renderer, with its blend shapes
  // mixed in); null draws nothing.
  [[nodiscard]] virtual std::shared_ptr<Mesh> drawnMesh() = 0;
  // The box around what it draws: in the mesh's own space, and in world space.
  [[nodiscard]] virtual Bounds localBounds() = 0;
  [[nodiscard]] Bounds bounds();

 protected:
  // Subclasses that override these call the base: it adds the renderer to the live list.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeOwnCopies();

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // per slot: already this renderer's own copy
};

}  // namespace engine
