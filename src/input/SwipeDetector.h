#pragma once
// SwipeDetector: the base of the swipe detectors, and a touch detector by itself. It announces
// one directional swipe (OnSwipe) when the pointer has travelled more than minDistanceForSwipe
// pixels along one axis between fingerDownPosition (where it went down) and fingerUpPosition
// (where it went up, or where it is now). The direction is the way it travelled: further up is
// Up, further down Down, further left Left, further right Right; the axis with the longer
// travel wins, and a tie goes to the horizontal one.
//
// By itself (its per-frame step), for every touch in the engine's touch list: a touch that
// begins sets both positions; one that moves (unless detectSwipeOnlyAfterRelease) or ends sets
// fingerUpPosition and detects. A detected swipe moves fingerDownPosition to where it was
// detected, so a long drag yields one swipe per stretch of travel. Only touches seen to begin
// are measured (after frames without the step, FrameContinuity, it waits for a new one).
// BasicSwipeDetector replaces the step with the primary pointer's press and release.

#include "engine/scene/Component.h"
#include "input/FrameContinuity.h"
#include "input/GestureData.h"
#include "input/GestureEvent.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace nalo {

class SwipeDetector : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "SwipeDetector";
  static void Describe(engine::FieldTable& f);

  // The global swipe event, raised by every swipe detector.
  static inline GestureEvent<SwipeData> OnSwipe;

  bool detectSwipeOnlyAfterRelease = false;  // the touch step only: no swipes while a touch moves
  float minDistanceForSwipe = 20.f;          // pixels: a swipe needs more than this along one axis

 protected:
  // The touch step; subclasses replace it.
  void OnUpdate() override;

  // Raises at most one swipe for the travel from fingerDownPosition to fingerUpPosition.
  void DetectSwipe();
  [[nodiscard]] bool IsVerticalSwipe() const;
  [[nodiscard]] bool SwipeDistanceCheckMet() const;
  [[nodiscard]] float VerticalMovementDistance() const;
  [[nodiscard]] float HorizontalMovementDistance() const;
  void SendSwipe(SwipeDirection direction);

  glm::vec2 fingerDownPosition{0.f};  // pixels
  glm::vec2 fingerUpPosition{0.f};    // pixels
  FrameContinuity continuity_;        // both steps forget their press after a gap

 private:
  bool touchBegan_ = false;  // the touch step saw a touch begin since its last gap
};

}  // namespace nalo
