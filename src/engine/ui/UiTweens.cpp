/*
 * Builds tweens from a getter that reads the widget's present value, a setter for each new value
 * and a target widget. The getter and setter hold the widget by reference, so it must outlive the
 * tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"

namespace engine {

Tween TweenAlpha(CanvasGroup& group, float to, float seconds) {
  // Alpha goes through SetAlpha instead of being written to the field directly.
  return Tweens::To<float>([&group] { return group.alpha; }, [&group](float a) { group.SetAlpha(a); }, to, seconds)
      .SetTarget(group);
}

Tween TweenColor(Graphic& graphic, Color to, float seconds) {
  return Tweens::To<Color>([&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, to,
                           seconds)
      .SetTarget(graphic);
}

Tween TweenGraphicAlpha(Graphic& graphic, float to, float seconds) {
  // Writes the alpha channel alone, so red, green and blue stay as they are. TweenColor writes
  // alpha too, so running both on one graphic makes them compete for it.
  return Tweens::To<float>([&graphic] { return graphic.color.a; }, [&graphic](float a) { graphic.color.a = a; }, to,
                           seconds)
      .SetTarget(graphic);
}

Tween TweenFillAmount(UiImage& image, float to, float seconds) {
  return Tweens::To<float>([&image] { return image.fillAmount; }, [&image](float v) { image.SetFillAmount(v); }, to,
                           seconds)
      .SetTarget(image);
}

}  // namespace engine
