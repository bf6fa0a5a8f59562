#pragma once
// Label: a text in the widget's rectangle. fontSize is in canvas units; the text is drawn at
// the pixel size the canvas scale gives, so it stays sharp. Lines wrap at the rectangle's width
// when wrap is on; bestFit shrinks the size (down to minFontSize) until the text fits.
// SetNumber writes prefix + integer + suffix into the label's own buffer: a coin counter that
// changes every frame does not build a new string each time.

#include "engine/render/TextRasterizer.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

class Label final : public Graphic {
 public:
  static constexpr std::string_view TypeName = "Label";
  static void Describe(FieldTable& f);

  Label() { raycastTarget = false; }

  float fontSize = 48.f;  // canvas units
  TextAlignment alignment = TextAlignment::Center;
  bool wrap = false;
  bool bold = false;
  bool bestFit = false;
  float minFontSize = 10.f;
  std::string font;  // a TTF file; empty: the default font

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(std::string_view text) { text_.assign(text); }
  void SetNumber(std::string_view prefix, long long value, std::string_view suffix = {});

  // The pixel size the text is drawn at for a rectangle of this height on screen.
  [[nodiscard]] int DrawnPixelSize(const engine::Rect& screenRect) const;
  void Populate(ScreenDraw& draw, const engine::Rect& screenRect, float groupAlpha) override;

 private:
  [[nodiscard]] float canvasScale() const;
  std::string text_;
};

}  // namespace engine
