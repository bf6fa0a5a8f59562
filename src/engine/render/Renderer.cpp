/*
 * Keeps materials_ and the per-slot owned_ flags in step, so that a slot this renderer already
 * owns is not cloned again. Setting shared materials clears flags, while material() and
 * materials() copy the slots that are not flagged. Enabling and disabling puts the renderer on the
 * live list and takes it off.
 */
#include "engine/render/Renderer.h"

#include "engine/data/Describe.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.clear();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
  // Only slot 0 loses its flag; own copies in the other slots stay.
  if (!owned_.empty()) owned_.front() = false;
}

void Renderer::MakeOwnCopies() {
  // owned_ can be shorter than materials_, and slots added here start as not owned.
  owned_.resize(materials_.size(), false);
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (owned_[i]) continue;
    materials_[i] = materials_[i] ? materials_[i]->Clone() : Material::Create();
    owned_[i] = true;
  }
}

Material& Renderer::material() {
  if (materials_.empty()) materials_.push_back(nullptr);
  MakeOwnCopies();
  return *materials_.front();
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  MakeOwnCopies();
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), true);
  // An empty slot stays unowned, so a later material() or materials() call fills it with a new
  // material.
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (!materials_[i]) owned_[i] = false;
  }
}

Bounds Renderer::bounds() { return localBounds().Transformed(transform().localToWorldMatrix()); }

void Renderer::OnEnable() { RenderRegistry::Live().renderers.Add(this); }
void Renderer::OnDisable() { RenderRegistry::Live().renderers.Remove(this); }

void Renderer::Describe(FieldTable& f) {
  f.Add("materials", &Renderer::materials_);
}

}  // namespace engine
