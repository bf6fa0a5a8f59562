#pragma once
// TextRasterizer: text drawn into textures with a TrueType font (SDL2_ttf), white on clear so
// that whoever draws it tints it. Works without a window: UI layout measures text headless.
//
// The font is a file on disk. The default is DejaVu Sans (fonts-dejavu-core); set another
// with SetDefaultFontPath, or with the environment variable NALO_FONT before the first text.
// Rendered texts are cached by text and style: asking again for the same text gives the same
// texture without drawing it again; textures not asked for in a while are dropped.

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array<std::pair<TextAlignment, std::string_view>, 3> entries{
      {{TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}}};
};

struct TextStyle {
  std::filesystem::path font;  // a TTF file; empty: the default font
  int pixelSize = 48;          // glyph size the texture is drawn at, in pixels (4..512)
  int wrapWidth = 0;           // pixels; 0 breaks lines only at '\n'
  TextAlignment alignment = TextAlignment::Center;  // of the lines within the block
  bool bold = false;
};

class TextRasterizer {
 public:
  static void SetDefaultFontPath(std::filesystem::path font);
  [[nodiscard]] static const std::filesystem::path& defaultFontPath();

  // The text as a texture (UTF-8; '\n' breaks lines). Null for an empty text, or when the font
  // cannot be opened (logged once per font).
  [[nodiscard]] static std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style);
  // The size Render's texture would have, in pixels; (0, 0) when it would be null.
  [[nodiscard]] static glm::ivec2 Measure(std::string_view text, const TextStyle& style);
  // The distance from one line to the next at this style, in pixels (0 without a font).
  [[nodiscard]] static int LineHeight(const TextStyle& style);

  // Called once per drawn frame: drops textures nobody asked for in the last few seconds.
  static void EndFrame();
  // Closes the fonts and forgets every cached text (tests, shutdown).
  static void Reset();
};

}  // namespace engine
