/*
 * Puts an item's textures on a renderer's materials and switches the renderer on or off according
 * to whether the item has entries. Both paths of ApplyTo end in SetTextureOn, which picks the
 * property and skips a texture that is already set.
 */
#include "shop/CustomizationTexture.h"

#include "shop/CustomizationSlot.h"

namespace nalo {

namespace {

// Sets the entry's texture under the property the material has; true when it changed.
bool SetTextureOn(engine::Material& material, const CustomizationTexture::TextureData& entry,
                  const std::shared_ptr<engine::Texture>& texture) {
  const std::string& property =
      material.HasProperty(entry.MaterialProperty) ? entry.MaterialProperty : entry.MaterialFallbackProperty;
  if (material.GetTexture(property) == texture) return false;
  material.SetTexture(property, texture);
  return true;
}

}  // namespace

std::shared_ptr<engine::Texture> CustomizationTexture::Texture() const {
  return m_textures.empty() ? nullptr : m_textures.front().Texture.GetObject();
}

bool CustomizationTexture::ApplyTo(engine::Renderer& renderer) const {
  if (m_textures.empty()) {
    renderer.SetEnabled(false);
    return true;
  }
  // Comes before any texture is resolved: an item without entries may have switched the part off
  // earlier, and the part must show again even if this item's textures yield nothing.
  renderer.SetEnabled(true);
  if (m_textures.size() == 1 && m_textures.front().MaterialIndex == 0) {
    std::shared_ptr<engine::Texture> texture = Texture();
    return texture && SetTextureOn(renderer.material(), m_textures.front(), texture);
  }
  std::vector<std::shared_ptr<engine::Material>> materials = renderer.materials();
  bool changed = false;
  for (const TextureData& entry : m_textures) {
    std::shared_ptr<engine::Texture> texture = entry.Texture.GetObject();
    if (!texture) continue;
    if (!IsMaterialSlotInRange(ID(), entry.MaterialIndex, static_cast<int>(materials.size()))) continue;
    // The compound assignment runs the call for each accepted entry; a short-circuiting || would
    // stop setting textures after the first change.
    changed |= SetTextureOn(*materials[static_cast<size_t>(entry.MaterialIndex)], entry, texture);
  }
  renderer.SetMaterials(std::move(materials));
  return changed;
}

}  // namespace nalo
