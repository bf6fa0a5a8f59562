/*
 * Times a press of the primary pointer with scaled frame time and raises the tap on release.
 */
#include "input/TapDetector.h"

#include "engine/base/Time.h"
#include "engine/data/Describe.h"
#include "engine/input/Input.h"

namespace nalo {

void TapDetector::Describe(engine::FieldTable& f) { f.Add("tapTimeThreshold", &TapDetector::tapTimeThreshold); }

void TapDetector::OnUpdate() {
  const engine::InputState& input = engine::Input::State();
  if (!continuity_.Continues()) fingerDown = false;  // a press not timed from its start is no tap
  if (fingerDown) timer += engine::Time::deltaTime();
  if (input.pointerDown()) {
    fingerDown = true;
    timer = 0.f;
  }
  if (input.pointerUp()) {
    // Kept before the flag is cleared: without a press seen here, timer may still hold an earlier
    // press's time.
    const bool timed = fingerDown;
    fingerDown = false;
    if (timed && timer >= tapTimeThreshold) OnTap();
  }
}

}  // namespace nalo
