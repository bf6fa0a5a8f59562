/*
 * Collects one frame's screen shapes into shared vertex and index lists, cut into batches by
 * texture and clip. Rect and Text go through Image, Image through Triangles, and Triangles through
 * Append, which alone writes the lists. Batches hold raw texture pointers, so keepAlive_ must last
 * until the frame is drawn, and Clear comes after that. The overlay base class at the end only
 * joins and leaves the live list.
 */
#include "engine/render/ScreenDraw.h"

#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {
namespace {

// The result always holds a value. Rectangles that do not meet give a zero size: x 0 to 100
// against x 150 to 200 gives x 150 and width 0. That differs from no clip at all, which is an
// empty optional.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

void ScreenDraw::Append(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices, const Texture* texture) {
  // Indices come in relative to the caller's own vertices and are shifted by those already stored:
  // after 4 vertices, the triangle 0, 1, 2 is stored as 4, 5, 6. One or two indices left over at
  // the end are ignored.
  const auto base = static_cast<uint32_t>(vertices_.size());
  const auto count = static_cast<uint32_t>(vertices.size());
  const auto firstIndex = static_cast<uint32_t>(indices_.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
    indices_.insert(indices_.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
  }
  const auto added = static_cast<uint32_t>(indices_.size()) - firstIndex;
  if (added == 0) return;
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const std::optional<engine::Rect> clip = clips_.empty() ? std::nullopt : std::optional<engine::Rect>(clips_.back());
  // Only the last batch may grow: its indices end where the new ones begin, and joining an earlier
  // batch would change the drawing order.
  if (!batches_.empty() && batches_.back().texture == texture && SameClip(batches_.back().clip, clip)) {
    batches_.back().indexCount += added;
  } else {
    batches_.push_back(Batch{texture, clip, firstIndex, added});
  }
}

void ScreenDraw::Rect(const engine::Rect& r, const Color& color) { Image(r, nullptr, color); }

void ScreenDraw::Image(const engine::Rect& r, const std::shared_ptr<Texture>& texture, const Color& tint,
                       const glm::vec4& uv) {
  const ScreenVertex quad[] = {
      {{r.x, r.y}, {uv.x, uv.y}, tint},
      {{r.x, r.y + r.height}, {uv.x, uv.w}, tint},
      {{r.x + r.width, r.y + r.height}, {uv.z, uv.w}, tint},
      {{r.x + r.width, r.y}, {uv.z, uv.y}, tint},
  };
  // The corners run bottom-left, top-left, top-right, bottom-right, and the two triangles share
  // the diagonal from 0 to 2.
  const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
  Triangles(quad, indices, texture);
}

void ScreenDraw::Triangles(std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                           const std::shared_ptr<Texture>& texture) {
  if (texture && (keepAlive_.empty() || keepAlive_.back() != texture)) keepAlive_.push_back(texture);
  Append(vertices, indices, texture.get());
}

engine::Rect ScreenDraw::Text(std::string_view text, const TextStyle& style, const engine::Rect& box, const Color& color,
                              float scale) {
  std::shared_ptr<Texture> texture = TextRasterizer::Render(text, style);
  if (!texture || scale <= 0.f) return {};
  const float w = static_cast<float>(texture->width()) * scale;
  const float h = static_cast<float>(texture->height()) * scale;
  // Centred unless the style says otherwise: a text 50 wide in a box at x 100, 200 wide, starts at
  // 175, at 100 when left and at 250 when right.
  float x = box.x + (box.width - w) * 0.5f;
  if (style.alignment == TextAlignment::Left) x = box.x;
  if (style.alignment == TextAlignment::Right) x = box.x + box.width - w;
  const engine::Rect placed{x, box.y + (box.height - h) * 0.5f, w, h};
  Image(placed, texture, color);
  return placed;
}

void ScreenDraw::PushClip(const engine::Rect& rect) {
  // Each entry is already cut to the ones below it, so Append needs only the top of the stack.
  clips_.push_back(clips_.empty() ? rect : *Intersect(clips_.back(), rect));
}

void ScreenDraw::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void ScreenDraw::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  // A PushClip without its PopClip does not reach into the next frame.
  clips_.clear();
  keepAlive_.clear();
}

// The live list holds plain pointers, so a destroyed overlay must leave it. Removing one that is
// not listed does nothing.
ScreenOverlay::~ScreenOverlay() { HideOverlay(); }

void ScreenOverlay::ShowOverlay() { RenderRegistry::Live().overlays.Add(this); }
void ScreenOverlay::HideOverlay() { RenderRegistry::Live().overlays.Remove(this); }

}  // namespace engine
