#pragma once
// BasicSwipeDetector: a swipe detector on the primary pointer (the mouse's left button, or the
// first finger). A press yields at most one swipe, at its release, from the press point to the
// release point; only a press the detector saw begin counts (FrameContinuity).

#include "input/SwipeDetector.h"

#include <string_view>

namespace nalo {

class BasicSwipeDetector : public SwipeDetector {
 public:
  static constexpr std::string_view TypeName = "BasicSwipeDetector";

  bool Swiping = false;  // from the press of the primary pointer to its release

 protected:
  void OnUpdate() override;
};

}  // namespace nalo
