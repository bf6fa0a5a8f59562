#pragma once
// CustomizationTexture: an item worn as a texture on a renderer's own material copies (a
// pattern on the shield). An item without textures hides the part.
//
//   {"type": "CustomizationTexture", "fields": {"m_ID": "shield_stripes", "m_Price": 300,
//     "m_textures": [{"Texture": {"engineObject": "shop/textures/Stripes.png"}, "MaterialIndex": 0,
//                     "MaterialProperty": "_MainTex", "MaterialFallbackProperty": "_BaseMap"}]}}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "shop/CustomizationItem.h"
#include "shop/CustomizationObjectHolder.h"

namespace nalo {

class CustomizationTexture : public CustomizationItem {
 public:
  static constexpr std::string_view TypeName = "CustomizationTexture";
  static void Describe(engine::FieldTable& f) {
    CustomizationItem::Describe(f);
    f.Add("m_textures", &CustomizationTexture::m_textures);
  }

  struct TextureData {
    CustomizationObjectHolder<engine::Texture> Texture;
    int32_t MaterialIndex = 0;  // the renderer's material slot
    std::string MaterialProperty = "_MainTex";
    std::string MaterialFallbackProperty = "_BaseMap";  // when the material has no MaterialProperty

    static void Describe(engine::FieldTable& f) {
      f.Add("Texture", &TextureData::Texture)
          .Add("MaterialIndex", &TextureData::MaterialIndex)
          .Add("MaterialProperty", &TextureData::MaterialProperty)
          .Add("MaterialFallbackProperty", &TextureData::MaterialFallbackProperty);
    }
  };

  [[nodiscard]] const std::vector<TextureData>& Textures() const { return m_textures; }
  void SetTextures(std::vector<TextureData> textures) { m_textures = std::move(textures); }
  // The first entry's texture; null when there is none.
  [[nodiscard]] std::shared_ptr<engine::Texture> Texture() const;

  // Sets the textures on the renderer's own materials (switching it on); with no entries it
  // switches the renderer off. True when the renderer changed. An entry whose slot is negative
  // or past the renderer's slots is refused with a log line.
  bool ApplyTo(engine::Renderer& renderer) const;

 private:
  std::vector<TextureData> m_textures;
};

}  // namespace nalo
