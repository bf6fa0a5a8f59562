/*
 * Connects property names in animation clips to the widget setters and fields that take the
 * values. Registration pairs a component type name with a bind function; that function checks the
 * property name and, on a match, fills the AnimatedFloat with a write callback and, where a
 * property has parts, a channel number. The callback gets the channel back with each value, so the
 * name is parsed only at binding.
 */
#include "ui/WidgetAnimatedProperties.h"

#include <string_view>

#include "engine/animation/AnimatedProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace nalo {

namespace {

// -1 when the name is not a colour channel.
int ColorChannel(std::string_view property) {
  if (property == "color.r") return 0;
  if (property == "color.g") return 1;
  if (property == "color.b") return 2;
  if (property == "color.a") return 3;
  return -1;
}

bool BindGraphicColor(engine::Component&, std::string_view property, engine::AnimatedFloat& out) {
  const int channel = ColorChannel(property);
  if (channel < 0) return false;
  out.channel = channel;
  // Changes one channel in a copy and hands the whole colour to SetColor, so the other three keep
  // their current values. The cast is unchecked: register this binder only for types derived from
  // Graphic.
  out.write = [](engine::Component& c, int ch, float v) {
    auto& graphic = static_cast<engine::Graphic&>(c);
    engine::Color color = graphic.color;
    (ch == 0 ? color.r : ch == 1 ? color.g : ch == 2 ? color.b : color.a) = v;
    graphic.SetColor(color);
  };
  return true;
}

bool BindCanvasGroupAlpha(engine::Component&, std::string_view property, engine::AnimatedFloat& out) {
  if (property != "alpha") return false;
  out.write = [](engine::Component& c, int, float v) { static_cast<engine::CanvasGroup&>(c).SetAlpha(v); };
  return true;
}

bool BindAnchoredPosition(engine::Component&, std::string_view property, engine::AnimatedFloat& out) {
  if (property != "anchoredPosition.x" && property != "anchoredPosition.y") return false;
  // The last letter picks the axis, so "anchoredPosition.y" gives channel 1.
  out.channel = property.back() == 'x' ? 0 : 1;
  out.write = [](engine::Component& c, int ch, float v) { static_cast<engine::RectTransform&>(c).anchoredPosition[ch] = v; };
  return true;
}

}  // namespace

void RegisterWidgetAnimatedProperties() {
  engine::AnimatedProperties::Register("RectTransform", &BindAnchoredPosition);
  engine::AnimatedProperties::Register("CanvasGroup", &BindCanvasGroupAlpha);
  engine::AnimatedProperties::Register("Image", &BindGraphicColor);
  engine::AnimatedProperties::Register("Label", &BindGraphicColor);
}

}  // namespace nalo
