// The input layer (subsystem 7). How its pieces fit:
//
//   detectors       read the engine's pointer and touches once per frame and raise global events:
//                   SlideInputManager (ticks a SlideController: SlideController::OnSlide every
//                   held frame), BasicSwipeDetector (primary pointer) and SwipeDetector (touches):
//                   SwipeDetector::OnSwipe; TapDetector::OnTap
//   forwarding      InputManager hears one of the two events (its InputType) and calls its
//                   subscribed IInputListeners; MonoInputListener is the component base that
//                   subscribes while enabled; InputTest logs what it hears
//   UI elements     PointerEventListener: per-element down, drag and up for the pressing pointer
//   overlays        Tutorial (a one-time hint, "TUTORIAL_" + its name in stored preferences) and
//                   ScreenTrailForTouch (a trail under the finger)
//
// docs/input.md says how a level uses them.

#include "input/InputTypes.h"

#include "engine/data/TypeRegistry.h"
#include "input/BasicSwipeDetector.h"
#include "input/InputManager.h"
#include "input/InputTest.h"
#include "input/PointerEventListener.h"
#include "input/ScreenTrailForTouch.h"
#include "input/SlideInputManager.h"
#include "input/SwipeDetector.h"
#include "input/TapDetector.h"
#include "input/Tutorial.h"

namespace nalo {

void RegisterInputTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<InputManager>();
  registry.AddComponent<InputTest>();
  registry.AddComponent<SlideInputManager>();
  registry.AddComponent<SwipeDetector>();
  registry.AddComponent<BasicSwipeDetector>();
  registry.AddComponent<TapDetector>();
  registry.AddComponent<PointerEventListener>();
  registry.AddComponent<Tutorial>();
  registry.AddComponent<ScreenTrailForTouch>();
}

}  // namespace nalo
