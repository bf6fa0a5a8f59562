#pragma once
// Texture: an image that materials, particles, trails and texts draw with. Three ways to get
// one:
//   - a PNG file under the assets folder, named where a texture is expected
//     ("sprites/Checker.png"): loaded once per run and shared;
//   - a texture asset ({"type": "Texture", "fields": {"image": "sprites/Checker.png",
//     "filter": "Point", "wrap": "Clamp"}}) when the sampling settings matter;
//   - made in code from an Image (Texture::Create), e.g. text and generated sprites.
// Pixels stay on the CPU; the renderer uploads them when first drawn and after SetImage.

#include "engine/data/Asset.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/RefCodec.h"
#include "engine/render/Image.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

template <>
struct EnumNames<TextureFilter> {
  static constexpr std::array<std::pair<TextureFilter, std::string_view>, 3> entries{
      {{TextureFilter::Point, "Point"}, {TextureFilter::Bilinear, "Bilinear"}, {TextureFilter::Trilinear, "Trilinear"}}};
};
template <>
struct EnumNames<TextureWrap> {
  static constexpr std::array<std::pair<TextureWrap, std::string_view>, 2> entries{
      {{TextureWrap::Repeat, "Repeat"}, {TextureWrap::Clamp, "Clamp"}}};
};

class Texture : public Asset {
 public:
  static constexpr std::string_view TypeName = "Texture";
  static void Describe(FieldTable& f);

  // A texture of its own, not shared with anything loaded.
  [[nodiscard]] static std::shared_ptr<Texture> Create(Image image, TextureFilter filter = TextureFilter::Trilinear,
                                                       TextureWrap wrap = TextureWrap::Clamp);
  // A PNG under the assets folder (path relative to it). Each file is loaded once per run;
  // null with `error` set when the path is refused or the file is not a readable image.
  [[nodiscard]] static std::shared_ptr<Texture> LoadPng(std::string_view assetPath, std::string& error);

  [[nodiscard]] const Image& image() const { return image_; }
  [[nodiscard]] int width() const { return image_.width(); }
  [[nodiscard]] int height() const { return image_.height(); }
  void SetImage(Image image);

  [[nodiscard]] TextureFilter filter() const { return filter_; }
  [[nodiscard]] TextureWrap wrap() const { return wrap_; }
  void SetFilter(TextureFilter filter);
  void SetWrap(TextureWrap wrap);

  // The PNG it was read from (relative to the assets folder), empty for textures made in code.
  [[nodiscard]] const std::string& source() const { return source_; }
  // Bumped by every change of pixels or sampling, so the GPU copy follows.
  [[nodiscard]] uint64_t version() const { return version_; }

  void OnLoaded() override;

 private:
  std::string imagePath_;  // the "image" field of a texture asset
  TextureFilter filter_ = TextureFilter::Trilinear;  // mipmapped: floors seen at a slant stay calm
  TextureWrap wrap_ = TextureWrap::Repeat;
  std::string source_;
  Image image_;
  uint64_t version_ = 1;
};

// A texture field reads a PNG path ("sprites/Coin.png"), a texture asset path or
// {"asset": path}, or null.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static bool Read(const Json& value, std::shared_ptr<Texture>& out, ReadContext& context);
  static Json Write(const std::shared_ptr<Texture>& value);
  static void Copy(const std::shared_ptr<Texture>& s, std::shared_ptr<Texture>& d, const RefRemap&) { d = s; }
};

}  // namespace engine
