/*
 * Turns touch phases into directional swipes. The update step keeps a start and an end point;
 * DetectSwipe compares them with the threshold, picks the axis and sign, and sends the result.
 * Both points are shared state, so a subclass can fill them in its own step and reuse the
 * measuring.
 */
#include "input/SwipeDetector.h"

#include "engine/data/Describe.h"
#include "engine/input/Input.h"

#include <cmath>

namespace nalo {

void SwipeDetector::Describe(engine::FieldTable& f) {
  f.Add("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease)
      .Add("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe);
}

void SwipeDetector::OnUpdate() {
  const engine::InputState& input = engine::Input::State();
  if (!continuity_.Continues()) touchBegan_ = false;
  for (int i = 0; i < input.touchCount(); ++i) {
    const engine::Touch& touch = input.Touch(i);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        touchBegan_ = true;
        fingerDownPosition = fingerUpPosition = touch.position;
        break;
      case engine::TouchPhase::Moved:
        // With the flag set the end point stays put too, and the Ended case measures the whole
        // drag at once.
        if (detectSwipeOnlyAfterRelease) break;
        [[fallthrough]];
      case engine::TouchPhase::Ended:
        if (!touchBegan_) break;
        // Start where the touch went down, end where it is: the pointer path's convention.
        fingerUpPosition = touch.position;
        DetectSwipe();
        break;
      case engine::TouchPhase::Stationary:
      case engine::TouchPhase::Canceled:
        break;
    }
  }
}

void SwipeDetector::DetectSwipe() {
  // A short travel leaves the start point alone, so moves add up: with a threshold of 20, two
  // moves of 12 pixels along one axis measure 12, then 24, and the second sends a swipe.
  if (!SwipeDistanceCheckMet()) return;
  if (IsVerticalSwipe()) {
    // From (100, 100) to (130, 180) the vertical 80 beats the horizontal 30, and 100 - 180 is
    // negative: Up.
    SendSwipe(fingerDownPosition.y - fingerUpPosition.y > 0.f ? SwipeDirection::Down : SwipeDirection::Up);
  } else {
    SendSwipe(fingerDownPosition.x - fingerUpPosition.x > 0.f ? SwipeDirection::Left : SwipeDirection::Right);
  }
  // The next swipe of the same drag measures from here.
  fingerDownPosition = fingerUpPosition;
}

bool SwipeDetector::IsVerticalSwipe() const { return VerticalMovementDistance() > HorizontalMovementDistance(); }

bool SwipeDetector::SwipeDistanceCheckMet() const {
  return VerticalMovementDistance() > minDistanceForSwipe || HorizontalMovementDistance() > minDistanceForSwipe;
}

float SwipeDetector::VerticalMovementDistance() const { return std::abs(fingerDownPosition.y - fingerUpPosition.y); }

float SwipeDetector::HorizontalMovementDistance() const { return std::abs(fingerDownPosition.x - fingerUpPosition.x); }

void SwipeDetector::SendSwipe(SwipeDirection direction) {
  OnSwipe(SwipeData{.StartPosition = fingerDownPosition, .EndPosition = fingerUpPosition, .Direction = direction});
}

}  // namespace nalo
