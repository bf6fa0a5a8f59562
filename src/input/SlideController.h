#pragma once
// SlideController: while the primary pointer is held, announces every frame how far it has
// moved since the press and since the previous frame (OnSlide). A plain class: its owner, the
// SlideInputManager component, calls Tick() once per frame.
//
// Tick(), in this order:
//   1. pointer went down this frame: fingerDown; start and last position = the pointer
//   2. pointer held this frame: send a slide (the press frame's has zero movement and delta;
//      one is sent every held frame, also when the pointer did not move)
//   3. pointer went up this frame: not fingerDown (the engine does not report the button held
//      on its release frame, so no slide then)
// After frames without a tick (FrameContinuity), a held pointer is a press the controller did
// not see begin: its slides have zero movement, and the first delta is zero.

#include "input/FrameContinuity.h"
#include "input/GestureData.h"
#include "input/GestureEvent.h"

#include <glm/vec3.hpp>

namespace nalo {

class SlideController {
 public:
  // The global slide event, raised by every slide controller.
  static inline GestureEvent<SlideData> OnSlide;

  void Tick();

  bool fingerDown = false;
  glm::vec3 startPosition{0.f};  // pixels: the pointer at the press
  glm::vec3 lastPosition{0.f};   // pixels: the pointer at the previous slide

 private:
  void SendSlide(glm::vec2 pointer);

  FrameContinuity continuity_;
};

}  // namespace nalo
