/*
 * Turns a text and its style into a texture and keeps the result for later requests. Render builds
 * a key and looks it up; on a miss Draw gets a font from OpenFont, rasterizes the text and the
 * outcome is stored. Measure goes through Render too, while LineHeight needs just the font. All of
 * it shares one State without locking, so calls must not overlap. EndFrame moves the frame count
 * that ages textures; fonts stay open until Reset.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/backend/TtfFont.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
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
  std::map<std::pair<std::string, int>, std::unique_ptr<backend::TtfFont>> fonts;  // (file, size with the bold bit)
  std::set<std::string> failedFonts;
  std::unordered_map<std::string, Cached> texts;
  int64_t frame = 0;

  State() {
    // Read once, when the state is first touched. An empty variable counts as unset.
    const char* fromEnvironment = std::getenv("NALO_FONT");
    defaultFont = fromEnvironment != nullptr && *fromEnvironment != '\0' ? std::filesystem::path(fromEnvironment)
                                                                          : std::filesystem::path(NALO_DEFAULT_FONT);
  }
};

// Never destroyed: its textures are Objects, and the table of live objects may be gone by the
// time statics are torn down at exit.
State& TheState() {
  static State* state = new State();
  return *state;
}

int ClampSize(int size) { return std::clamp(size, 4, 512); }

// A font that data names is a path in the assets folder, checked as every such path is; the
// default font is the program's own choice.
std::optional<std::filesystem::path> FontFile(const TextStyle& style, std::string& error) {
  if (style.font.empty()) return TheState().defaultFont;
  if (!AssetDatabase::TryCurrent()) {
    error = "fonts are read from the assets folder, and there is none now";
    return std::nullopt;
  }
  return AssetDatabase::Current().Resolve(style.font.generic_string(), error);
}

// The returned pointer belongs to the state's font table and is valid until Reset. A failure is
// remembered by name alone, so after one size fails no further size of that font is tried until
// Reset.
backend::TtfFont* OpenFont(const TextStyle& style) {
  State& s = TheState();
  const std::string name = (style.font.empty() ? s.defaultFont : style.font).string();
  const int size = ClampSize(style.pixelSize);
  // Doubling the size leaves the lowest bit for bold: 48 regular gives 96, 48 bold gives 97, so no
  // two styles collide.
  const auto key = std::make_pair(name, size * 2 + (style.bold ? 1 : 0));
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second.get();
  if (s.failedFonts.count(name) != 0) return nullptr;
  std::string error;
  const std::optional<std::filesystem::path> file = FontFile(style, error);
  auto font = file ? backend::TtfFont::Open(*file, size, style.bold, error) : nullptr;
  if (!font) {
    Log::Error("{}", file ? error : "Font '" + name + "': " + error);
    s.failedFonts.insert(name);
    return nullptr;
  }
  return (s.fonts[key] = std::move(font)).get();
}

// Sizes are clamped and negative wrap widths become 0 here, so styles that draw alike share an
// entry: sizes 2 and 4 both give "4". The default font's path is part of the key, so changing the
// default never returns a text drawn with the old one.
std::string CacheKey(std::string_view text, const TextStyle& style) {
  std::string key = (style.font.empty() ? TheState().defaultFont : style.font).string();
  key += '\x1f' + std::to_string(ClampSize(style.pixelSize)) + '\x1f' + std::to_string(std::max(0, style.wrapWidth)) +
         '\x1f' + std::to_string(static_cast<int>(style.alignment)) + (style.bold ? "b" : "r") + '\x1f';
  key += text;
  return key;
}

std::shared_ptr<Texture> Draw(std::string_view text, const TextStyle& style) {
  backend::TtfFont* font = OpenFont(style);
  if (font == nullptr) return nullptr;
  const std::string owned(text.substr(0, kMaxTextBytes));
  Image image;
  std::string error;
  if (!font->Draw(owned, style.alignment, style.wrapWidth, image, error)) {
    // An empty error makes the failure silent; the caller gets null either way.
    if (!error.empty()) Log::Warning("A text of {} bytes cannot be drawn ({}).", owned.size(), error);
    return nullptr;
  }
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

// Draws the text if it is not cached yet, which also marks it as used, so a Render that follows
// finds it ready.
glm::ivec2 TextRasterizer::Measure(std::string_view text, const TextStyle& style) {
  std::shared_ptr<Texture> texture = Render(text, style);
  return texture ? glm::ivec2(texture->width(), texture->height()) : glm::ivec2(0);
}

int TextRasterizer::LineHeight(const TextStyle& style) {
  backend::TtfFont* font = OpenFont(style);
  return font != nullptr ? font->lineSkip() : 0;
}

void TextRasterizer::EndFrame() {
  State& s = TheState();
  ++s.frame;
  if (s.frame % 60 != 0) return;
  // Runs on every 60th frame, so a texture goes after 301 to 360 unused frames: last used at frame
  // 0, it survives frame 300 (300 is not above 300) and goes at 360. Anyone still holding the
  // pointer keeps the texture alive.
  std::erase_if(s.texts, [&](const auto& entry) { return s.frame - entry.second.lastUsed > kKeepFrames; });
}

// Clearing the failed names lets a font be tried again. The default font and the frame count are
// kept.
void TextRasterizer::Reset() {
  State& s = TheState();
  s.texts.clear();
  s.fonts.clear();
  s.failedFonts.clear();
}

}  // namespace engine
