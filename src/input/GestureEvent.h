#pragma once
// GestureEvent<Args...>: a global gesture event (slide, swipe, tap). It starts out holding one
// handler that does nothing, so raising it never needs a check for an empty handler list; any
// code may add handlers and remove them by the token Add returned. Handlers are called in the
// order they were added; one removed during a raise is not called afterwards, one added during
// a raise is called from the next raise on (engine::Signal).
//
//   uint64_t token = SwipeDetector::OnSwipe.Add([](SwipeData swipe) { ... });
//   SwipeDetector::OnSwipe.Remove(token);
//
// The events are shared by every detector of a kind and outlive scenes: whoever adds a handler
// removes it (components in their disable hook).

#include "engine/base/Signal.h"

namespace nalo {

template <class... Args>
class GestureEvent : public engine::Signal<Args...> {
 public:
  GestureEvent() {
    this->Add([](Args...) {});
  }
};

}  // namespace nalo
