#include "engine/render/WorldText.h"

#include "engine/data/AssetDatabase.h"
#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void WorldText::OnEnable() { RenderRegistry::Live().texts.Add(this); }
void WorldText::OnDisable() { RenderRegistry::Live().texts.Remove(this); }

TextStyle WorldText::Style() const {
  TextStyle style;
  style.pixelSize = fontSize;
  style.alignment = alignment;
  style.bold = bold;
  if (!font.empty() && AssetDatabase::Exists()) {
    std::string error;
    if (auto file = AssetDatabase::Current().Resolve(font, error)) {
      style.font = *file;
    } else {
      // Falls back to the default font. Texts are styled every frame: a refused path is
      // logged when it first comes up, not each time.
      static std::string lastReported;
      if (lastReported != error) Log::Error("WorldText on '{}': font: {}", gameObject().name(), error);
      lastReported = error;
    }
  }
  return style;
}

std::shared_ptr<Texture> WorldText::Rasterized() { return TextRasterizer::Render(text, Style()); }

}  // namespace engine
