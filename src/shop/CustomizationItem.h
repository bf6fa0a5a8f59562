#pragma once
// CustomizationItem: one item of the shop's catalogue, an asset of its own. The item says what
// it is (ID, price, icon, category); its concrete kind says what wearing it means
// (CustomizationSceneObject, CustomizationMaterial, CustomizationTexture).
//
//   {"type": "CustomizationMaterial", "fields": {"m_ID": "skin_gold", "m_Price": 900,
//     "m_Icon": "shop/icons/skin_gold.png", "m_materials": [{"Material": {"engineObject": "shop/materials/Gold.asset.json"}}]}}
//
// The category is the tab's: the shop stamps it on every item of a tab when it takes a
// configuration into use. Analytics name an item by its asset's own name, not by its ID.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Describe.h"
#include "engine/render/Texture.h"

namespace nalo {

class CustomizationItem : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "CustomizationItem";
  static void Describe(engine::FieldTable& f) {
    f.Add("m_ID", &CustomizationItem::m_ID)
        .Add("m_Price", &CustomizationItem::m_Price)
        .Add("m_Icon", &CustomizationItem::m_Icon)
        .Add("m_Category", &CustomizationItem::m_Category);
  }

  [[nodiscard]] const std::string& ID() const { return m_ID; }
  // Coins; 0 or less is free and always counts as unlocked.
  [[nodiscard]] int64_t Price() const { return m_Price; }
  [[nodiscard]] const std::shared_ptr<engine::Texture>& Icon() const { return m_Icon; }
  [[nodiscard]] const std::string& Category() const { return m_Category; }
  void UpdatePrice(int64_t price) { m_Price = price; }
  void SetCategory(std::string_view category) { m_Category = category; }
  // For tools and tests that build catalogues in code.
  void SetID(std::string_view id) { m_ID = id; }
  void SetIcon(std::shared_ptr<engine::Texture> icon) { m_Icon = std::move(icon); }

 protected:
  CustomizationItem() = default;

 private:
  std::string m_ID;
  int64_t m_Price = 0;
  std::shared_ptr<engine::Texture> m_Icon;
  std::string m_Category;
};

using CustomizationItemPtr = std::shared_ptr<CustomizationItem>;

}  // namespace nalo
