#pragma once
// WorldText: a text placed in the level (an invader's death text, a gate's "+20"), drawn as a
// flat label in the object's x-y plane, readable from its -z side (from a camera looking along
// +z at an unrotated object), centred on the object and scaled with it.
//
//   {"type": "WorldText", "fields": {"text": "+20", "color": "#FFFFFF", "lineHeight": 0.6}}

#include "engine/math/Color.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class WorldText : public Component {
 public:
  static constexpr std::string_view TypeName = "WorldText";
  static void Describe(FieldTable& f);

  std::string text;
  Color color = Color::White();
  float lineHeight = 0.5f;  // units from one line to the next, before the object's scale
  int fontSize = 64;        // pixels the glyphs are drawn at: sharpness, not size in the world
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  std::string font;        // a TTF file under the assets folder; empty: the default font
  bool billboard = false;  // true: always faces the camera

  // The texture of the current text (null when empty or unreadable) and the style it uses.
  [[nodiscard]] std::shared_ptr<Texture> Rasterized();
  [[nodiscard]] TextStyle style() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
