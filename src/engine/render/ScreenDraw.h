#pragma once
// Drawing over the whole picture, in screen pixels (origin bottom-left, Screen::width x
// Screen::height), after every camera: the UI's canvases and any other overlay.
//
// An overlay is any class that derives from ScreenOverlay and is live: it calls
// ShowOverlay() when it should be drawn (usually in OnEnable) and HideOverlay() when not. Each
// drawn frame the renderer calls DrawOverlay on the live overlays, lowest overlayOrder() first
// (then in the order they were shown), and each one adds shapes to the ScreenDraw it is given.
// Shapes are drawn in the order they are added, alpha-blended, with no depth.

#include "engine/math/Color.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/base/Screen.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct ScreenVertex {
  glm::vec2 position{0.f};  // pixels, origin bottom-left
  glm::vec2 uv{0.f};        // 0..1, v from the bottom of the texture
  Color color;
};

class ScreenDraw {
 public:
  // A rectangle of one colour.
  void Rect(const engine::Rect& rect, const Color& color);
  // A texture stretched over a rectangle, tinted. `uv` is (u0, v0, u1, v1) of the texture.
  void Image(const engine::Rect& rect, const std::shared_ptr<Texture>& texture, const Color& tint = Color::White(),
             const glm::vec4& uv = {0.f, 0.f, 1.f, 1.f});
  // Any shape: triangles of `vertices` by `indices` (three per triangle), with a texture or
  // none (plain vertex colours). Indices that name no vertex drop their triangle.
  void Triangles(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                 const std::shared_ptr<Texture>& texture = nullptr);
  // A text placed in a box: lines aligned left, centred or right by the style, the block
  // centred vertically. `scale` multiplies the drawn size (1: a pixel of the style is a pixel on
  // screen). Returns the rectangle the text covers (empty when nothing is drawn).
  engine::Rect Text(std::string_view text, const TextStyle& style, const engine::Rect& box, const Color& color,
                    float scale = 1.f);

  // Shapes added until the matching PopClip are cut to `rect` (and to any enclosing clip).
  void PushClip(const engine::Rect& rect);
  void PopClip();

  // For the renderer.
  struct Batch {
    const Texture* texture = nullptr;  // null: white
    std::optional<engine::Rect> clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };
  [[nodiscard]] std::span<const ScreenVertex> vertices() const { return vertices_; }
  [[nodiscard]] std::span<const uint32_t> indices() const { return indices_; }
  [[nodiscard]] std::span<const Batch> batches() const { return batches_; }
  // Forgets every shape, keeping the memory for the next frame.
  void Clear();

 private:
  void Append(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices, const Texture* texture);

  std::vector<ScreenVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  std::vector<engine::Rect> clips_;
  // Textures added this frame stay alive until the frame is drawn.
  std::vector<std::shared_ptr<Texture>> keepAlive_;
};

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay();
  // Lower first; equal orders in the order shown.
  [[nodiscard]] virtual int overlayOrder() const { return 0; }
  virtual void DrawOverlay(ScreenDraw& draw) = 0;

 protected:
  void ShowOverlay();
  void HideOverlay();
};

}  // namespace engine
