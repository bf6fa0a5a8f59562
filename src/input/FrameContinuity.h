#pragma once
// FrameContinuity: whether a detector's per-frame step also ran in the previous frame. After
// frames without it (its component disabled, inactive or not yet made) the press it follows
// may have ended and another begun unseen, so a detector forgets its press then: a gesture is
// only ever measured from a press the detector saw, never from a stale point.

#include "engine/base/Time.h"

#include <cstdint>

namespace nalo {

class FrameContinuity {
 public:
  // Call once per step: true when the step before ran in the previous frame.
  [[nodiscard]] bool Continues() {
    const int64_t frame = engine::Time::frameCount();
    const bool continues = frame == lastFrame_ + 1;
    lastFrame_ = frame;
    return continues;
  }

 private:
  int64_t lastFrame_ = -2;  // no step yet
};

}  // namespace nalo
