/*
 * Loads, holds and saves RGBA images. Load reads a bounded file and hands its bytes to
 * LoadFromMemory, which checks length, signature and header dimensions, in that order, before it
 * lets the decoder allocate pixels. Both leave `out` untouched unless they succeed. Pixels sit in
 * one row-major vector, top row first, and FromBottomUpRows flips rows that arrive the other way
 * up.
 */
#include "engine/render/Image.h"

#include "engine/base/FileRead.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Images bigger than this are refused before decoding: a hostile file could otherwise ask for
// gigabytes. 16 million pixels are 64 MB decoded, four times a 2048 x 2048 atlas.
constexpr int kMaxSide = 16384;
// Both limits are needed: 16384 x 16384 passes the side check but has 268 million pixels, while
// 16384 x 1024 meets both exactly.
constexpr int64_t kMaxPixels = int64_t{1} << 24;
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

// Negative sizes become 0 before the product is taken, so it cannot wrap to a huge count.
// `pixels_` reads the two clamped members, so it must stay declared after them.
Image::Image(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Rgba8 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Row-major index: with width 4, pixel (1, 2) is at 2 * 4 + 1 = 9.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// Writes outside the image are dropped, so callers may draw shapes that overlap an edge.
void Image::Set(int x, int y, Rgba8 value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = value;
}

bool Image::Load(const std::filesystem::path& file, Image& out, std::string& error) {
  const FileRead read = ReadBoundedFile(file, kMaxImageFileBytes);
  // Tested before the general failure below, so that an oversized file gets its own message.
  if (read.problem == FileProblem::TooLarge) {
    error = file.string() + ": larger than " + std::to_string(kMaxImageFileBytes >> 20) + " MB";
    return false;
  }
  if (!read) {
    error = file.string() + ": no such file, or it cannot be read";
    return false;
  }
  const auto* first = reinterpret_cast<const uint8_t*>(read.bytes.data());
  if (!LoadFromMemory(std::span<const uint8_t>(first, read.bytes.size()), out, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

bool Image::LoadFromMemory(std::span<const uint8_t> bytes, Image& out, std::string& error) {
  // The decoder takes the length as an int, so the size must fit one before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "not an image (empty or too large)";
    return false;
  }
  // The decoder reads other formats too, and not all of them as carefully: only PNG reaches it.
  if (bytes.size() < sizeof(kPngSignature) || std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) != 0) {
    error = "not an image: a PNG file starts with the PNG signature";
    return false;
  }
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the limits can be applied before memory for the pixels is requested.
  if (stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) == 0) {
    error = std::string("not an image: ") + stbi_failure_reason();
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t{w} * h > kMaxPixels) {
    error = "width, height: an image of " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels is larger than the limit of " + std::to_string(kMaxSide) + " on a side and " +
            std::to_string(kMaxPixels) + " pixels";
    return false;
  }
  // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
  // count.
  unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (data == nullptr) {
    error = std::string("the image cannot be decoded: ") + stbi_failure_reason();
    return false;
  }
  Image image(w, h);
  std::memcpy(image.pixels_.data(), data, image.pixels_.size() * sizeof(Rgba8));
  stbi_image_free(data);
  out = std::move(image);
  return true;
}

bool Image::SavePng(const std::filesystem::path& file, std::string& error) const {
  if (empty()) {
    error = "an empty image cannot be written";
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The last argument is the stride in bytes: rows are packed without padding.
  if (stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
    error = file.string() + ": the PNG file cannot be written";
    return false;
  }
  return true;
}

// A buffer too short for the size gives a transparent black image of that size, not a partial
// copy.
Image Image::FromBottomUpRows(int width, int height, std::span<const uint8_t> rgba) {
  Image image(width, height);
  if (rgba.size() < image.pixels_.size() * 4) return image;
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // With height 3, source row 0 lands in row 2, and row 2 in row 0.
    std::memcpy(&image.pixels_[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width)],
                rgba.data() + static_cast<size_t>(y) * row, row);
  }
  return image;
}

}  // namespace engine
