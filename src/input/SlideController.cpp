#include "input/SlideController.h"

#include "engine/input/Input.h"

#include <glm/geometric.hpp>

namespace nalo {

namespace {

// Below this length (pixels) a movement has no direction.
constexpr float kNoDirectionLength = 0.00001f;

}  // namespace

void SlideController::Tick() {
  const engine::InputState& input = engine::Input::State();
  const glm::vec2 pointer = input.pointerPosition();
  if (!continuity_.Continues()) {
    // A press not seen from its start has no press point: its slides move nothing, and their
    // deltas count from here, not from a stale point (or the screen's corner).
    fingerDown = false;
    lastPosition = glm::vec3(pointer, 0.f);
  }
  if (input.pointerDown()) {
    fingerDown = true;
    startPosition = lastPosition = glm::vec3(pointer, 0.f);
  }
  if (input.pointerHeld()) SendSlide(pointer);
  if (input.pointerUp()) fingerDown = false;
}

void SlideController::SendSlide(glm::vec2 pointer) {
  SlideData slide;
  if (fingerDown) slide.movement = pointer - glm::vec2(startPosition);
  const float length = glm::length(slide.movement);
  if (length > kNoDirectionLength) slide.normalizedMovement = slide.movement / length;
  slide.delta = pointer - glm::vec2(lastPosition);
  lastPosition = glm::vec3(pointer, 0.f);
  OnSlide(slide);
}

}  // namespace nalo
