#pragma once
// CustomizationMaterial: an item worn as a material swap (a skin) on a renderer's shared
// materials, so every renderer that shares them changes too.
//
//   {"type": "CustomizationMaterial", "fields": {"m_ID": "skin_gold", "m_Price": 900,
//     "m_materials": [{"Material": {"engineObject": "shop/materials/Gold.asset.json"}, "MaterialIndex": 0}]}}

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "shop/CustomizationItem.h"
#include "shop/CustomizationObjectHolder.h"

namespace nalo {

class CustomizationMaterial : public CustomizationItem {
 public:
  static constexpr std::string_view TypeName = "CustomizationMaterial";
  static void Describe(engine::FieldTable& f) {
    CustomizationItem::Describe(f);
    f.Add("m_materials", &CustomizationMaterial::m_materials);
  }

  struct MaterialData {
    CustomizationObjectHolder<engine::Material> Material;
    int32_t MaterialIndex = 0;  // the renderer's material slot

    static void Describe(engine::FieldTable& f) {
      f.Add("Material", &MaterialData::Material).Add("MaterialIndex", &MaterialData::MaterialIndex);
    }
  };

  [[nodiscard]] const std::vector<MaterialData>& Materials() const { return m_materials; }
  void SetMaterials(std::vector<MaterialData> materials) { m_materials = std::move(materials); }
  // The first entry's material; null when there is none.
  [[nodiscard]] std::shared_ptr<engine::Material> Material() const;

  // Puts the materials into their slots; true when the renderer changed. A single entry for
  // slot 0 replaces the shared material (adding it to a renderer with none); an entry whose
  // slot is negative or past the renderer's slots is refused with a log line.
  bool ApplyTo(engine::Renderer& renderer) const;

 private:
  std::vector<MaterialData> m_materials;
};

}  // namespace nalo
