/*
 * Keeps a text label in the live registry while it is enabled and supplies its texture. Rasterized
 * builds a style from the current fields on each call and relies on TextRasterizer's cache, so a
 * changed field shows at the next call without any notification.
 */
#include "engine/render/WorldText.h"

#include "engine/data/Describe.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void WorldText::OnEnable() { RenderRegistry::Live().texts.Add(this); }
void WorldText::OnDisable() { RenderRegistry::Live().texts.Remove(this); }

// wrapWidth keeps its default of 0, so lines break only at '\n'.
TextStyle WorldText::style() const {
  TextStyle style;
  style.font = font;
  style.pixelSize = fontSize;
  style.alignment = alignment;
  style.bold = bold;
  return style;
}

std::shared_ptr<Texture> WorldText::Rasterized() { return TextRasterizer::Render(text, style()); }

void WorldText::Describe(FieldTable& f) {
  f.Add("text", &WorldText::text)
      .Add("color", &WorldText::color)
      .Add("lineHeight", &WorldText::lineHeight)
      .Add("fontSize", &WorldText::fontSize)
      .Add("alignment", &WorldText::alignment)
      .Add("bold", &WorldText::bold)
      .Add("font", &WorldText::font)
      .Add("billboard", &WorldText::billboard);
}

}  // namespace engine
