/*
 * Makes textures from images in memory, from PNG files and from texture assets, and converts
 * texture fields to and from JSON. Read sends a PNG path to LoadPng, which shares one texture per
 * file through PngCache; other values go through the asset codec, and OnLoaded fills in an asset's
 * pixels. Each setter raises the version, which tells the renderer that its GPU copy is stale.
 */
#include "engine/render/Texture.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Describe.h"
#include "engine/base/Log.h"

#include <unordered_map>

namespace engine {
namespace {

// Only these two spellings count: "a.Png" is taken for an asset reference, and a bare ".png" fails
// the length test.
bool IsPngPath(std::string_view path) {
  return path.size() > 4 && (path.substr(path.size() - 4) == ".png" || path.substr(path.size() - 4) == ".PNG");
}

// PNGs by their file on disk. Textures are small next to what they save by being shared, and a
// run loads few, so they stay for the run. Never destroyed: textures are Objects, and the table
// of live objects may be gone by the time statics are torn down at exit.
std::unordered_map<std::string, std::shared_ptr<Texture>>& PngCache() {
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<Texture>>();
  return *cache;
}

}  // namespace

void Texture::Describe(FieldTable& f) {
  f.Add("image", &Texture::imagePath_).Add("filter", &Texture::filter_).Add("wrap", &Texture::wrap_);
}

std::shared_ptr<Texture> Texture::Create(Image image, TextureFilter filter, TextureWrap wrap) {
  auto texture = std::make_shared<Texture>();
  texture->image_ = std::move(image);
  texture->filter_ = filter;
  texture->wrap_ = wrap;
  return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(std::string_view assetPath, std::string& error) {
  if (!AssetDatabase::TryCurrent()) {
    error = "textures are read from the assets folder, and there is none now";
    return nullptr;
  }
  std::string key;
  const auto file = AssetDatabase::Current().Resolve(assetPath, error, &key);
  if (!file) return nullptr;
  // Folding "." and ".." lets two spellings of one file share a cache entry.
  const std::string cacheKey = file->lexically_normal().string();
  if (auto it = PngCache().find(cacheKey); it != PngCache().end()) return it->second;
  Image image;
  // Failures are not cached, so a later call tries the file again.
  if (!Image::Load(*file, image, error)) return nullptr;
  auto texture = Create(std::move(image), TextureFilter::Trilinear, TextureWrap::Repeat);
  texture->source_ = key;
  // Everyone who names this file gets this same object, so a setter called on it changes the
  // picture for all of them.
  PngCache()[cacheKey] = texture;
  return texture;
}

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  ++version_;
}

void Texture::SetFilter(TextureFilter filter) {
  filter_ = filter;
  ++version_;
}

void Texture::SetWrap(TextureWrap wrap) {
  wrap_ = wrap;
  ++version_;
}

// On failure the error is logged and source_ and version_ stay as they were.
void Texture::OnLoaded() {
  if (imagePath_.empty()) {
    Log::Error("{}: image: a texture asset needs the PNG file it shows.", path());
    return;
  }
  std::string error;
  std::string key;
  const auto file = AssetDatabase::Current().Resolve(imagePath_, error, &key);
  if (!file || !Image::Load(*file, image_, error)) {
    Log::Error("{}: image: {}", path(), error);
    return;
  }
  source_ = key;
  ++version_;
}

// On failure `out` is left untouched; a null reference succeeds and clears it.
bool FieldCodec<std::shared_ptr<Texture>>::Read(const Json& value, std::shared_ptr<Texture>& out, ReadContext& context) {
  if (value.is_string() && IsPngPath(value.get_ref<const std::string&>())) {
    std::string error;
    std::shared_ptr<Texture> texture = Texture::LoadPng(value.get_ref<const std::string&>(), error);
    if (!texture) return context.Fail(error);
    out = std::move(texture);
    return true;
  }
  // Everything else is an asset reference, read as any other.
  std::shared_ptr<Asset> asset;
  if (!FieldCodec<std::shared_ptr<Asset>>::Read(value, asset, context)) return false;
  if (!asset) {
    out.reset();
    return true;
  }
  auto texture = std::dynamic_pointer_cast<Texture>(asset);
  if (!texture) return context.Fail(AssetDatabase::MismatchMessage(*asset, Texture::TypeName));
  out = std::move(texture);
  return true;
}

Json FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& value) {
  if (!value) return nullptr;
  // The asset path must be tested first: a texture asset has a source as well, and writing that
  // instead would lose its filter and wrap.
  if (!value->path().empty()) return Json{{"asset", value->path()}};
  if (!value->source().empty()) return value->source();
  return nullptr;
}

}  // namespace engine
