#pragma once
// TapDetector: announces a tap (OnTap) when the primary pointer is released after being held at
// least tapTimeThreshold seconds of game time. The press frame's time is not counted, the
// release frame's is; a press and release within one frame is never a tap, and while the time
// scale is 0 the timer stands still.
//
// Each frame, in this order: while held, timer += the frame's scaled time; a press restarts the
// timer; a release raises OnTap when the timer reached the threshold. Only a press the detector
// timed from its start counts (after frames without its step it forgets the press: FrameContinuity).

#include "engine/scene/Component.h"
#include "input/FrameContinuity.h"
#include "input/GestureEvent.h"

#include <string_view>

namespace nalo {

class TapDetector : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "TapDetector";
  static void Describe(engine::FieldTable& f);

  // The global tap event, raised by every tap detector.
  static inline GestureEvent<> OnTap;

 protected:
  void OnUpdate() override;

  float tapTimeThreshold = 0.1f;  // seconds of game time: the shortest press that is a tap
  bool fingerDown = false;
  float timer = 0.f;  // seconds of game time since the press

 private:
  FrameContinuity continuity_;
};

}  // namespace nalo
