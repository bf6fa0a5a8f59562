/*
 * Resolves a skin's material entries and writes them into a renderer's shared slots, reporting
 * whether any slot differed, so applying a skin that is already on counts as no change.
 */
#include "shop/CustomizationMaterial.h"

#include "shop/CustomizationSlot.h"

namespace nalo {

std::shared_ptr<engine::Material> CustomizationMaterial::Material() const {
  return m_materials.empty() ? nullptr : m_materials.front().Material.GetObject();
}

bool CustomizationMaterial::ApplyTo(engine::Renderer& renderer) const {
  if (m_materials.empty()) return false;
  // This path goes past the slot check, which would refuse slot 0 on a renderer without materials
  // (0 < 0 is false).
  if (m_materials.size() == 1 && m_materials.front().MaterialIndex == 0) {
    std::shared_ptr<engine::Material> material = Material();
    if (!material || renderer.sharedMaterial() == material) return false;
    renderer.SetSharedMaterial(std::move(material));
    return true;
  }
  std::vector<std::shared_ptr<engine::Material>> slots = renderer.sharedMaterials();
  bool changed = false;
  for (const MaterialData& entry : m_materials) {
    std::shared_ptr<engine::Material> material = entry.Material.GetObject();
    // An entry that resolves to nothing leaves its slot as it was; the entries after it are still
    // tried.
    if (!material) continue;
    if (!IsMaterialSlotInRange(ID(), entry.MaterialIndex, static_cast<int>(slots.size()))) continue;
    std::shared_ptr<engine::Material>& slot = slots[static_cast<size_t>(entry.MaterialIndex)];
    if (slot != material) {
      slot = std::move(material);
      changed = true;
    }
  }
  renderer.SetSharedMaterials(std::move(slots));
  return changed;
}

}  // namespace nalo
