#include "input/BasicSwipeDetector.h"

#include "engine/input/Input.h"

namespace nalo {

void BasicSwipeDetector::OnUpdate() {
  const engine::InputState& input = engine::Input::State();
  if (input.pointerDown()) {
    Swiping = true;
    fingerDownPosition = input.pointerPosition();
  }
  if (input.pointerUp()) {
    Swiping = false;
    fingerUpPosition = input.pointerPosition();
    DetectSwipe();
  }
}

}  // namespace nalo
