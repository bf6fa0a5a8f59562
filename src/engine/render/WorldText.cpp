#include "engine/render/WorldText.h"

#include "engine/data/Describe.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/RenderRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void WorldText::OnEnable() { RenderRegistry::Live().texts.Add(this); }
void WorldText::OnDisable() { RenderRegistry::Live().texts.Remove(this); }

TextStyle WorldText::style() const {
  TextStyle style;
  style.pixelSize = fontSize;
  style.alignment = alignment;
  style.bold = bold;
  if (!font.empty() && font == resolvedFor_) style.font = resolved_;
  return style;
}

std::shared_ptr<Texture> WorldText::Rasterized() {
  if (font != resolvedFor_) {
    resolvedFor_ = font;
    resolved_.clear();
    if (!font.empty() && AssetDatabase::TryCurrent()) {
      std::string error;
      if (auto file = AssetDatabase::Current().Resolve(font, error)) {
        resolved_ = *file;
      } else {
        // Drawn in the default font instead; said once per change of the field.
        Log::Error("WorldText on '{}': font: {}", gameObject().name(), error);
      }
    }
  }
  return TextRasterizer::Render(text, style());
}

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
