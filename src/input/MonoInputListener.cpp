/*
 * Ties a component's subscription to its enabled state and supplies handlers that log what the
 * manager forwards, until a subclass overrides them.
 */
#include "input/MonoInputListener.h"

#include "engine/base/Log.h"
#include "engine/data/Describe.h"
#include "input/InputManager.h"

namespace nalo {

void MonoInputListener::Describe(engine::FieldTable& f) { f.Add("InputManager", &MonoInputListener::InputManager); }

void MonoInputListener::OnEnable() {
  if (InputManager) InputManager->Subscribe(*this);
}

void MonoInputListener::OnDisable() {
  // Tested again here, since the manager may be destroyed while this component is enabled.
  if (InputManager) InputManager->Unsubscribe(*this);
}

void MonoInputListener::OnSlide(SlideData data) {
  engine::Log::Info("Slide detected: ({:.2f}, {:.2f})", data.movement.x, data.movement.y);
}

void MonoInputListener::OnSwipe(SwipeData data) {
  engine::Log::Info("Swipe detected: {}", ToString(data.Direction));
}

}  // namespace nalo
