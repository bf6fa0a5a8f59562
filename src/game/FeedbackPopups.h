#pragma once
// FeedbackPopups: the pop-ups that say what a door or an obstacle did ("+20", "-20", "+5 BALLS"),
// rising and fading above the cannon, and the shield's short colour flash that goes with them.
// GameFeedback owns one and steps it each frame.
//
// Made once when the level starts (Make): two world texts per kind of pop-up, children of the
// cannon so that they travel with it, each keeping its one text for the whole level, so that
// no frame of play makes an object or draws a new text. A pop-up asked for while both of its
// kind show restarts the older one. The flash colours the shield's own material copy (made at
// Make) and leaves its collider, its width and its blend tweens alone.

#include "engine/data/Describe.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string>

namespace engine {
class Material;
class Renderer;
class Transform;
class WorldText;
}  // namespace engine

namespace nalo {

class FeedbackPopups {
 public:
  enum class Kind { Gain, Loss, Balls };
  static constexpr int kKinds = 3;
  static constexpr int kPerKind = 2;

  // The prefab's tunable look.
  struct Style {
    float seconds = 0.8f;   // a pop-up's life: it rises all along and fades in its second half
    float height = 3.1f;    // units above the cannon where it appears (clear of a gate's top bar)
    float rise = 1.3f;      // units it rises over its life
    float lineHeight = 0.7f;
    engine::Color gainColor{0.45f, 1.f, 0.5f, 1.f};
    engine::Color lossColor{1.f, 0.36f, 0.3f, 1.f};
    engine::Color ballsColor{1.f, 0.85f, 0.3f, 1.f};
    float flashSeconds = 0.15f;  // the shield's flash, back to its own colour
    static void Describe(engine::FieldTable& f);
  };

  // Makes the pop-ups under `cannon` (none without one) and the shield's own material copy.
  void Make(const Style& style, engine::Transform* cannon, engine::Renderer* shield);
  void Show(Kind kind);
  // The shield flashes the pop-up's colour.
  void Flash(Kind kind);
  void Step(float seconds);

 private:
  struct Popup {
    engine::Ref<engine::WorldText> text;
    float age = 0.f;  // seconds since it appeared
  };
  [[nodiscard]] engine::Color ColorOf(Kind kind) const;
  // Where a pop-up of `kind` stands at `age`, and how opaque it is.
  void Place(Kind kind, Popup& popup);

  Style style_;
  std::array<std::array<Popup, kPerKind>, kKinds> popups_;
  engine::Ref<engine::Renderer> shield_;  // its own material copy is the one that flashes
  engine::Color shieldColor_;
  engine::Color flashColor_;
  float flashAge_ = -1.f;  // seconds into the flash; below 0: none
};

}  // namespace nalo
