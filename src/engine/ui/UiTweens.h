#pragma once
// Tweens of widget values, for fades and flashes: a canvas group's alpha, a graphic's colour
// or alpha, an image's fill amount. Each is targeted at its widget, so killing the widget's
// tweens stops them. Add SetRealTime() for menus that animate while the game is paused.

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class UiImage;

Tween TweenAlpha(CanvasGroup& group, float to, float seconds);
Tween TweenColor(Graphic& graphic, Color to, float seconds);
Tween TweenGraphicAlpha(Graphic& graphic, float to, float seconds);
Tween TweenFillAmount(UiImage& image, float to, float seconds);

}  // namespace engine
