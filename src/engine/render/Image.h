#pragma once
// Image: RGBA pixels, 8 bits a channel, rows from the top (the order of PNG files). Textures
// are made from images, and screenshots come back as one.

#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
  [[nodiscard]] std::span<const Rgba8> pixels() const { return pixels_; }
  [[nodiscard]] std::span<Rgba8> pixels() { return pixels_; }

  // Row `y` from the top; out-of-range coordinates read as transparent black.
  [[nodiscard]] Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 value);
  // In screen coordinates: pixels, origin bottom-left (as the Screen, the pointer and the
  // cameras count them).
  [[nodiscard]] Rgba8 AtScreen(int x, int yFromBottom) const { return At(x, height_ - 1 - yFromBottom); }

  // PNG files. Load: false with `error` set when the file is missing or not an image any
  // decoder here reads. Save: false with `error` set when the file cannot be written.
  [[nodiscard]] static bool Load(const std::filesystem::path& file, Image& out, std::string& error);
  [[nodiscard]] static bool LoadFromMemory(std::span<const uint8_t> bytes, Image& out, std::string& error);
  [[nodiscard]] bool SavePng(const std::filesystem::path& file, std::string& error) const;

  // Raw rows from the bottom (what GL reads back) turned into an image.
  [[nodiscard]] static Image FromBottomUpRows(int width, int height, std::span<const uint8_t> rgba);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

[[nodiscard]] inline Rgba8 ToRgba8(const Color& c) {
  auto channel = [](float v) { return static_cast<uint8_t>(v <= 0.f ? 0 : v >= 1.f ? 255 : v * 255.f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace engine
