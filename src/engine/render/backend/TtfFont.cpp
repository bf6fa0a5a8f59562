/*
 * Turns strings into white RGBA images whose alpha holds the glyph shapes. Open starts the font
 * library if it is not running yet and gives the font handle to the new object, which closes it on
 * destruction. Draw goes through two SDL surfaces and frees both before it returns.
 */
#include "engine/render/backend/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace engine::backend {

std::unique_ptr<TtfFont> TtfFont::Open(const std::filesystem::path& file, int pixelSize, bool bold, std::string& error) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error = fmt::format("Text cannot be drawn: the font library does not start ({}).", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (font == nullptr) {
    error = fmt::format("The font '{}' cannot be opened ({}); texts in it are not drawn.", file.string(), TTF_GetError());
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return std::unique_ptr<TtfFont>(new TtfFont(font));
}

TtfFont::~TtfFont() { TTF_CloseFont(font_); }

int TtfFont::lineSkip() const { return TTF_FontLineSkip(font_); }

bool TtfFont::Draw(const std::string& text, TextAlignment alignment, int wrapWidth, Image& out, std::string& error) {
  const int align = alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER;
  // Alignment is state kept on the font, not a render argument, so each draw sets it again.
  TTF_SetFontWrappedAlign(font_, align);
  // A wrap width of 0 breaks lines only at newlines; negative widths are raised to 0, since the
  // unsigned cast would make them huge.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, wrapWidth)));
  if (surface == nullptr) {
    error = TTF_GetError();
    return false;
  }
  // RGBA32 is R, G, B, A in byte order on either endianness, so rows can be copied as they are.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) return false;
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows may be padded: at width 3, row 2 starts at pixel 6 of the image but at byte 2 *
    // pitch of the surface.
    std::memcpy(&image.pixels()[static_cast<size_t>(y) * static_cast<size_t>(rgba->w)],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // Glyph edges keep their coverage in alpha; white colour channels let the tint through unchanged.
  for (Rgba8& p : image.pixels()) p.r = p.g = p.b = 255;
  // Reached only on success, so a failed draw leaves the caller's image untouched.
  out = std::move(image);
  return true;
}

}  // namespace engine::backend
