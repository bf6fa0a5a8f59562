/*
 * Draws a sprite or plain colour into the screen rectangle it is given. Populate skips invisible
 * images, then picks a path by type: sliced and filled images have their own methods, and the rest
 * is one stretched or aspect-fitted rectangle. Partial fills cut the texture coordinates together
 * with the geometry, so the sprite is uncovered rather than squeezed.
 */
#include "engine/ui/UiImage.h"

#include "engine/data/Describe.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

void UiImage::Describe(FieldTable& f) {
  Graphic::Describe(f);
  f.Add("sprite", &UiImage::sprite)
      .Add("type", &UiImage::type)
      .Add("border", &UiImage::border)
      .Add("pixelsPerUnit", &UiImage::pixelsPerUnit)
      .Add("fillMethod", &UiImage::fillMethod)
      .Add("fillOrigin", &UiImage::fillOrigin)
      .Add("fillAmount", &UiImage::fillAmount)
      .Add("fillClockwise", &UiImage::fillClockwise)
      .Add("preserveAspect", &UiImage::preserveAspect);
}

void UiImage::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

void UiImage::Populate(ScreenDraw& draw, const Rect& screenRect, float groupAlpha) {
  const Color c = DrawColor(groupAlpha);
  if (c.a <= 0.f || screenRect.width <= 0 || screenRect.height <= 0) return;
  switch (type) {
    case ImageType::Sliced:
      if (sprite) return PopulateSliced(draw, screenRect, c);
      // Without a sprite there are no borders to keep, so a plain rectangle is drawn below.
      break;
    case ImageType::Filled:
      return PopulateFilled(draw, screenRect, c);
    case ImageType::Simple:
      break;
  }
  Rect r = screenRect;
  if (preserveAspect && sprite && sprite->height() > 0) {
    const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    // The largest size of the sprite's shape that fits, then centred: a 200 by 100 sprite in a 300
    // by 300 rectangle becomes 300 by 150, moved up by 75.
    const float w = std::min(r.width, r.height * aspect), h = w / aspect;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  if (sprite) {
    draw.Image(r, sprite, c);
  } else {
    draw.Rect(r, c);
  }
}

void UiImage::PopulateSliced(ScreenDraw& draw, const Rect& r, const Color& c) {
  const float tw = static_cast<float>(sprite->width()), th = static_cast<float>(sprite->height());
  // The screen's pixels per sprite pixel follow the canvas scale only through the rectangle, so
  // borders are given in canvas units (sprite pixels / pixelsPerUnit) and shrink when the
  // rectangle is too small for both.
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.f;
  float l = border.x / ppu, b = border.y / ppu, rt = border.z / ppu, t = border.w / ppu;
  // Both borders of an axis shrink by the same factor: 30 + 30 in a width of 40 become 20 + 20,
  // and the middle vanishes.
  const float sx = (l + rt) > r.width ? r.width / (l + rt) : 1.f;
  const float sy = (b + t) > r.height ? r.height / (b + t) : 1.f;
  l *= sx, rt *= sx, b *= sy, t *= sy;
  const std::array<float, 4> xs{r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  const std::array<float, 4> ys{r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  // The texture cuts use the unscaled borders, so shrunken corners still show their whole piece of
  // the sprite.
  const std::array<float, 4> us{0.f, border.x / tw, 1.f - border.z / tw, 1.f};
  const std::array<float, 4> vs{0.f, border.y / th, 1.f - border.w / th, 1.f};
  std::array<ScreenVertex, 16> v;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) v[j * 4 + i] = {{xs[i], ys[j]}, {us[i], vs[j]}, c};
  }
  // Nine cells of two triangles make 54 indices. Vertices run in rows of four, so a + 1 is the
  // right neighbour and a + 4 the one above.
  std::array<uint32_t, 54> idx;
  size_t n = 0;
  for (uint32_t j = 0; j < 3; ++j) {
    for (uint32_t i = 0; i < 3; ++i) {
      const uint32_t a = j * 4 + i;
      for (uint32_t k : {a, a + 1, a + 5, a, a + 5, a + 4}) idx[n++] = k;
    }
  }
  draw.Triangles(v, idx, sprite);
}

void UiImage::PopulateFilled(ScreenDraw& draw, const Rect& r, const Color& c) {
  // fillAmount is a public field and can be set without SetFillAmount, so it is clamped again
  // here.
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (amount <= 0.f) return;
  if (fillMethod == FillMethod::Radial360) return PopulateRadial(draw, r, c);
  Rect part = r;
  glm::vec4 uv{0, 0, 1, 1};
  if (fillMethod == FillMethod::Horizontal) {
    part.width = r.width * amount;
    // With amount 0.25 and width 200, a fill from the right covers the last 50 and samples u from
    // 0.75 to 1. Origins other than Right fill from the left.
    if (fillOrigin == FillOrigin::Right) {
      part.x = r.x + r.width - part.width;
      uv.x = 1 - amount;
    } else {
      uv.z = amount;
    }
  } else {
    part.height = r.height * amount;
    // Origins other than Top fill from the bottom, the default Left included.
    if (fillOrigin == FillOrigin::Top) {
      part.y = r.y + r.height - part.height;
      uv.y = 1 - amount;
    } else {
      uv.w = amount;
    }
  }
  if (sprite) {
    draw.Image(part, sprite, c, uv);
  } else {
    draw.Rect(part, c);
  }
}

void UiImage::PopulateRadial(ScreenDraw& draw, const Rect& r, const Color& c) {
  // A fan from the centre, its rim walking the rectangle's edge: the swept part of the sprite.
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  float start = 90.f;  // degrees, counter-clockwise from +x
  switch (fillOrigin) {
    case FillOrigin::Right: start = 0.f; break;
    case FillOrigin::Bottom: start = 270.f; break;
    case FillOrigin::Left: start = 180.f; break;
    case FillOrigin::Top: start = 90.f; break;
  }
  const float sweep = 360.f * amount * (fillClockwise ? -1.f : 1.f);
  // 64 steps for a full turn, fewer in proportion: a quarter takes 16.
  const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
  // The rim follows the rectangle's edge; the corners are rim points of their own so the fan
  // covers them exactly.
  std::vector<float> angles;
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
  const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  // Starts below the lowest angle a sweep can reach (-360), so no corner is missed. Half a turn
  // clockwise from 90 spans -90 to 90 and gains the corners -45 and 45.
  for (float corner = 45.f - 720.f; corner < hi; corner += 90.f) {
    if (corner > lo) angles.push_back(corner);
  }
  // The corners were appended last; sorting puts them in their place along the rim and gives the
  // triangles the same winding for both fill directions.
  std::sort(angles.begin(), angles.end());
  const glm::vec2 centre = r.center();
  std::vector<ScreenVertex> v;
  std::vector<uint32_t> idx;
  v.push_back({centre, {0.5f, 0.5f}, c});
  for (size_t i = 0; i < angles.size(); ++i) {
    const float a = glm::radians(angles[i]);
    glm::vec2 d{std::cos(a), std::sin(a)};
    // Dividing by the larger component pushes the point from the unit circle onto the square from
    // -1 to 1: 45 degrees gives (1, 1), a corner. The square is then stretched to the rectangle
    // and mapped to the texture.
    d /= std::max(std::abs(d.x), std::abs(d.y));
    v.push_back({{centre.x + d.x * r.width * 0.5f, centre.y + d.y * r.height * 0.5f}, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y}, c});
    // Vertex 0 is the centre, so rim point i is vertex i + 1; each triangle joins it to the point
    // before, and the first has none.
    if (i > 0) {
      idx.push_back(0);
      idx.push_back(static_cast<uint32_t>(i));
      idx.push_back(static_cast<uint32_t>(i + 1));
    }
  }
  draw.Triangles(v, idx, sprite);
}

}  // namespace engine
