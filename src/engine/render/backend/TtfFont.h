#pragma once
// TtfFont: one TrueType font at one pixel size, opened through SDL2_ttf, the only file that
// includes it. TextRasterizer keeps the fonts, the cache and the textures; this draws pixels.

#include "engine/render/Image.h"
#include "engine/render/TextRasterizer.h"

#include <filesystem>
#include <memory>
#include <string>

struct _TTF_Font;

namespace engine::backend {

class TtfFont {
 public:
  // Null with `error` set to the whole message to log (the font library or the file failed).
  [[nodiscard]] static std::unique_ptr<TtfFont> Open(const std::filesystem::path& file, int pixelSize, bool bold,
                                                     std::string& error);
  ~TtfFont();
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  // White text with the glyphs' coverage in alpha. False when it cannot be drawn, with `error` set
  // when the font library says why.
  bool Draw(const std::string& text, TextAlignment alignment, int wrapWidth, Image& out, std::string& error);
  [[nodiscard]] int lineSkip() const;

 private:
  explicit TtfFont(_TTF_Font* font) : font_(font) {}
  _TTF_Font* font_;
};

}  // namespace engine::backend
