#include "engine/render/TextRasterizer.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

constexpr int64_t kKeepFrames = 300;  // about five seconds at 60 frames a second
constexpr size_t kMaxTextBytes = 8192;

struct Cached {
  std::shared_ptr<Texture> texture;
  int64_t lastUsed = 0;
};

struct State {
  std::filesystem::path defaultFont;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // (file, size with the bold bit)
  std::set<std::string> failedFonts;
  std::unordered_map<std::string, Cached> texts;
  int64_t frame = 0;

  State() {
    const char* fromEnvironment = std::getenv("NALO_FONT");
    defaultFont = fromEnvironment != nullptr && *fromEnvironment != '\0' ? std::filesystem::path(fromEnvironment)
                                                                          : std::filesystem::path(NALO_DEFAULT_FONT);
  }
  void CloseFonts() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
  }
};

// Never destroyed: its textures are Objects, and the table of live objects may be gone by the
// time statics are torn down at exit.
State& TheState() {
  static State* state = new State();
  return *state;
}

int ClampSize(int size) { return std::clamp(size, 4, 512); }

TTF_Font* OpenFont(const TextStyle& style) {
  State& s = TheState();
  const std::filesystem::path& file = style.font.empty() ? s.defaultFont : style.font;
  const int size = ClampSize(style.pixelSize);
  const auto key = std::make_pair(file.string(), size * 2 + (style.bold ? 1 : 0));
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  if (s.failedFonts.count(file.string()) != 0) return nullptr;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error("Text cannot be drawn: the font library does not start ({}).", TTF_GetError());
    s.failedFonts.insert(file.string());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), size);
  if (font == nullptr) {
    Log::Error("The font '{}' cannot be opened ({}); texts in it are not drawn.", file.string(), TTF_GetError());
    s.failedFonts.insert(file.string());
    return nullptr;
  }
  if (style.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  s.fonts[key] = font;
  return font;
}

std::string CacheKey(std::string_view text, const TextStyle& style) {
  std::string key = (style.font.empty() ? TheState().defaultFont : style.font).string();
  key += '\x1f' + std::to_string(ClampSize(style.pixelSize)) + '\x1f' + std::to_string(std::max(0, style.wrapWidth)) +
         '\x1f' + std::to_string(static_cast<int>(style.alignment)) + (style.bold ? "b" : "r") + '\x1f';
  key += text;
  return key;
}

std::shared_ptr<Texture> Draw(std::string_view text, const TextStyle& style) {
  TTF_Font* font = OpenFont(style);
  if (font == nullptr) return nullptr;
  const int align = style.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : style.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER;
  TTF_SetFontWrappedAlign(font, align);
  const std::string owned(text.substr(0, kMaxTextBytes));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, style.wrapWidth)));
  if (surface == nullptr) {
    Log::Warning("A text of {} bytes cannot be drawn ({}).", owned.size(), TTF_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) return nullptr;
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.pixels()[static_cast<size_t>(y) * static_cast<size_t>(rgba->w)],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // Glyph edges keep their coverage in alpha; white colour channels let the tint through unchanged.
  for (Rgba8& p : image.pixels()) p.r = p.g = p.b = 255;
  return Texture::Create(std::move(image), TextureFilter::Bilinear, TextureWrap::Clamp);
}

}  // namespace

void TextRasterizer::SetDefaultFontPath(std::filesystem::path font) { TheState().defaultFont = std::move(font); }

const std::filesystem::path& TextRasterizer::defaultFontPath() { return TheState().defaultFont; }

std::shared_ptr<Texture> TextRasterizer::Render(std::string_view text, const TextStyle& style) {
  if (text.empty()) return nullptr;
  State& s = TheState();
  const std::string key = CacheKey(text, style);
  if (auto it = s.texts.find(key); it != s.texts.end()) {
    it->second.lastUsed = s.frame;
    return it->second.texture;
  }
  std::shared_ptr<Texture> texture = Draw(text, style);
  // A failure is cached too, so that a broken font is not retried every frame.
  s.texts[key] = Cached{texture, s.frame};
  return texture;
}

glm::ivec2 TextRasterizer::Measure(std::string_view text, const TextStyle& style) {
  std::shared_ptr<Texture> texture = Render(text, style);
  return texture ? glm::ivec2(texture->width(), texture->height()) : glm::ivec2(0);
}

int TextRasterizer::LineHeight(const TextStyle& style) {
  TTF_Font* font = OpenFont(style);
  return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

void TextRasterizer::EndFrame() {
  State& s = TheState();
  ++s.frame;
  if (s.frame % 60 != 0) return;
  std::erase_if(s.texts, [&](const auto& entry) { return s.frame - entry.second.lastUsed > kKeepFrames; });
}

void TextRasterizer::Reset() {
  State& s = TheState();
  s.texts.clear();
  s.CloseFonts();
  s.failedFonts.clear();
}

}  // namespace engine
