/*
 * Draws a string in a widget's rectangle, choosing the pixel size from the font size, the canvas
 * scale and, with bestFit, the room available. Populate asks DrawnPixelSize for that size on each
 * draw, so changes to the text or rectangle need no cached value refreshed.
 */
#include "engine/ui/Label.h"

#include "engine/data/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

void Label::Describe(FieldTable& f) {
  Graphic::Describe(f);
  f.Add("text", &Label::text_)
      .Add("fontSize", &Label::fontSize)
      .Add("alignment", &Label::alignment)
      .Add("wrap", &Label::wrap)
      .Add("bold", &Label::bold)
      .Add("bestFit", &Label::bestFit)
      .Add("minFontSize", &Label::minFontSize)
      .Add("font", &Label::font);
}

void Label::SetNumber(std::string_view prefix, long long value, std::string_view suffix) {
  // A 64-bit value needs at most 20 characters with its sign, so the conversion fits. to_chars
  // writes no terminator, hence the append by range up to result.ptr.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text_.clear();  // keeps its capacity
  text_.append(prefix).append(digits, result.ptr).append(suffix);
}

float Label::canvasScale() const {
  const auto* rect = GetComponent<RectTransform>();
  return rect ? std::abs(rect->frame().scale.y) : 1.f;
}

int Label::DrawnPixelSize(const Rect& screenRect) const {
  const float scale = canvasScale();
  int size = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 4, 512);
  if (!bestFit || text_.empty()) return size;
  // Capping at size keeps a minimum larger than the font size from enlarging the text.
  const int smallest = std::clamp(static_cast<int>(std::lround(minFontSize * scale)), 4, size);
  TextStyle style{.font = font, .pixelSize = size, .wrapWidth = wrap ? static_cast<int>(screenRect.width) : 0,
                  .alignment = alignment, .bold = bold};
  // Each step cuts a tenth and truncates, so 32 goes to 28, then 25, until the text fits with half
  // a pixel of tolerance. At the smallest size the loop ends without measuring, so the text may
  // still overflow.
  while (style.pixelSize > smallest) {
    const glm::ivec2 m = TextRasterizer::Measure(text_, style);
    if (m.x <= screenRect.width + 0.5f && m.y <= screenRect.height + 0.5f) break;
    style.pixelSize = std::max(smallest, static_cast<int>(style.pixelSize * 0.9f));
  }
  return style.pixelSize;
}

void Label::Populate(ScreenDraw& draw, const Rect& screenRect, float groupAlpha) {
  const Color c = DrawColor(groupAlpha);
  // Returns before any measuring, so empty or fully transparent labels cost almost nothing.
  if (text_.empty() || c.a <= 0.f) return;
  const TextStyle style{.font = font,
                        .pixelSize = DrawnPixelSize(screenRect),
                        .wrapWidth = wrap ? std::max(1, static_cast<int>(screenRect.width)) : 0,
                        .alignment = alignment,
                        .bold = bold};
  draw.Text(text_, style, screenRect, c);
}

}  // namespace engine
