#pragma once
// TweenPlayer: a tween of its object's transform set up in a scene file, so that designers can
// make things bob, spin and pulse without code.
//
//   {"type": "TweenPlayer", "fields": {"property": "LocalRotation", "to": [0, 360, 0],
//    "rotateMode": "Euler", "duration": 2, "ease": "Linear", "loops": -1}}
//
// It plays when it starts (unless playOnStart is false) and whenever Play is called; playing
// again first kills the tween it played before.

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {

enum class TweenedProperty : uint8_t { Position, LocalPosition, Rotation, LocalRotation, Scale };

template <>
struct EnumNames<TweenedProperty> {
  static constexpr std::array<std::pair<TweenedProperty, std::string_view>, 5> entries{
      {{TweenedProperty::Position, "Position"},
       {TweenedProperty::LocalPosition, "LocalPosition"},
       {TweenedProperty::Rotation, "Rotation"},
       {TweenedProperty::LocalRotation, "LocalRotation"},
       {TweenedProperty::Scale, "Scale"}}};
};

class TweenPlayer : public Component {
 public:
  static constexpr std::string_view TypeName = "TweenPlayer";
  static void Describe(FieldTable& f);

  TweenedProperty property = TweenedProperty::LocalPosition;
  glm::vec3 to{0.f};          // position in units, rotation in Euler degrees, or scale
  bool relative = false;      // `to` is added to the value at the start
  RotateMode rotateMode = RotateMode::Shortest;
  float duration = 1.f;       // seconds per loop
  float delay = 0.f;          // seconds before it starts
  Ease ease = Ease::OutQuad;
  int loops = 1;              // -1: endless
  LoopType loopType = LoopType::Restart;
  std::string id;             // empty: none
  bool realTime = false;      // runs while the time scale is 0
  bool playOnStart = true;

  Tween Play();
  void Kill();
  [[nodiscard]] Tween tween() const { return tween_; }

 protected:
  void OnStart() override;

 private:
  Tween tween_;
};

}  // namespace engine
