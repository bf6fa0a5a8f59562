#pragma once
// IInputListener: what an InputManager calls with the gestures it forwards.

#include "input/GestureData.h"

namespace nalo {

class IInputListener {
 public:
  virtual ~IInputListener() = default;
  virtual void OnSwipe(SwipeData data) = 0;
  virtual void OnSlide(SlideData data) = 0;
};

}  // namespace nalo
