#pragma once
// UiImage (files name it "Image"): a sprite or a plain colour in the widget's rectangle.
//   Simple  the sprite stretched over the rectangle (preserveAspect fits it inside instead);
//   Sliced  nine-slice: the sprite's borders (pixels of the sprite) keep their size, scaled by
//           pixelsPerUnit, the middle stretches; rounded panels and buttons;
//   Filled  only a part, by fillAmount 0..1: horizontal, vertical, or radial (a ring or pie
//           swept from fillOrigin, clockwise or not); progress bars and countdown rings.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class UiImage final : public Graphic {
 public:
  static constexpr std::string_view TypeName = "Image";
  static void Describe(FieldTable& f);

  std::shared_ptr<Texture> sprite;  // null: a plain colour
  ImageType type = ImageType::Simple;
  glm::vec4 border{0.f};            // sliced: left, bottom, right, top, in sprite pixels
  float pixelsPerUnit = 1.f;        // sliced: sprite pixels per canvas unit of border
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetFillAmount(float amount);

  void Populate(ScreenDraw& draw, const engine::Rect& screenRect, float groupAlpha) override;

 private:
  void PopulateSliced(ScreenDraw& draw, const engine::Rect& r, const Color& c);
  void PopulateFilled(ScreenDraw& draw, const engine::Rect& r, const Color& c);
  void PopulateRadial(ScreenDraw& draw, const engine::Rect& r, const Color& c);
};

}  // namespace engine
