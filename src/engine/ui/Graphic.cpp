/*
 * Combines a widget's own colour, its tint and the groups' alpha; the group alpha scales only the
 * alpha channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Describe.h"

namespace engine {

void Graphic::Describe(FieldTable& f) {
  f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace engine
