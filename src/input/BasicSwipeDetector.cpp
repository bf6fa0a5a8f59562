/*
 * Tracks the primary pointer each frame, storing its press and release points before DetectSwipe
 * runs at release.
 */
#include "input/BasicSwipeDetector.h"

#include "engine/input/Input.h"

namespace nalo {

void BasicSwipeDetector::OnUpdate() {
  const engine::InputState& input = engine::Input::State();
  if (!continuity_.Continues()) Swiping = false;  // its press point may be another press's
  if (input.pointerDown()) {
    Swiping = true;
    fingerDownPosition = input.pointerPosition();
  }
  // Tested after the press, so a press and release within one frame still count.
  if (input.pointerUp()) {
    const bool sawPress = Swiping;
    Swiping = false;
    fingerUpPosition = input.pointerPosition();
    if (sawPress) DetectSwipe();
  }
}

}  // namespace nalo
