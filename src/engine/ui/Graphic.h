#pragma once
// Graphic: a widget that draws into its rectangle and can be hit by the pointer. Its colour is
// multiplied by a tint that buttons set for their pressed and disabled looks, and by the alpha
// of the canvas groups above it. raycastTarget false: drawn, never hit.

#include "engine/math/Color.h"
#include "engine/render/ScreenDraw.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
 public:
  static constexpr std::string_view TypeName = "Graphic";
  static void Describe(FieldTable& f);

  Color color = Color::White();
  bool raycastTarget = true;

  void SetColor(const Color& c) { color = c; }
  [[nodiscard]] Color tint() const { return tint_; }
  void SetTint(const Color& t) { tint_ = t; }

  // The colour drawn with: colour times tint times the groups' alpha.
  [[nodiscard]] Color DrawColor(float groupAlpha) const;
  // Adds this widget's shapes for its rectangle on screen.
  virtual void Populate(ScreenDraw& draw, const engine::Rect& screenRect, float groupAlpha) = 0;

 private:
  Color tint_ = Color::White();
};

// Draws nothing and takes touches: a bigger touch area than the visible widget.
class TouchTarget final : public Graphic {
 public:
  static constexpr std::string_view TypeName = "TouchTarget";
  void Populate(ScreenDraw&, const engine::Rect&, float) override {}
};

}  // namespace engine
