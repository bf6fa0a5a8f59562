#pragma once
// MonoInputListener: the base of scene components that take gestures from an InputManager. It
// is subscribed to its InputManager exactly while it is enabled (enabling it twice in a row
// still subscribes it once). Its default handlers write the gesture to the log:
// "Slide detected: (x, y)" with the movement, "Swipe detected: Up" with the direction.
//
//   class Steering : public MonoInputListener {
//    public:
//     void OnSlide(SlideData data) override { x += data.delta.x * speed; }
//   };

#include "core/NaloBehaviour.h"
#include "engine/scene/Ref.h"
#include "input/IInputListener.h"

#include <string_view>

namespace nalo {

class InputManager;

class MonoInputListener : public NaloBehaviour, public IInputListener {
 public:
  static constexpr std::string_view TypeName = "MonoInputListener";
  static void Describe(engine::FieldTable& f);

  engine::Ref<nalo::InputManager> InputManager;  // set in the editor

  void OnSlide(SlideData data) override;
  void OnSwipe(SwipeData data) override;

 protected:
  MonoInputListener() = default;  // abstract: scenes use a subclass

  // Subclasses that override these call the base.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace nalo
