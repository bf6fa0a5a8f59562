#pragma once
// InputManager: forwards one kind of global gesture, slides or swipes, to the listeners that
// subscribed to it, in the order they subscribed. It reads no input itself: a SlideInputManager
// (slides) or a swipe detector (swipes) in the scene makes the gestures. The events are global,
// so every enabled manager of a kind hears every gesture of that kind; a manager forwards only
// while it is enabled.
//
//   manager->Subscribe(listener);         // once, however often it is called
//   manager->Unsubscribe(listener);
//
// A listener that is a scene component and is destroyed without unsubscribing is skipped, never
// called. Subscribing during a notification takes effect from the next gesture; unsubscribing
// during one stops the calls at once.

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "input/GestureData.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace nalo {

class IInputListener;

enum class InputType : std::uint8_t { Slide = 0, Swipe = 1 };

class InputManager : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "InputManager";
  static void Describe(engine::FieldTable& f);

  nalo::InputType InputType = nalo::InputType::Slide;  // the gesture this manager forwards

  void Subscribe(IInputListener& listener);
  void Unsubscribe(IInputListener& listener);
  void NotifyListenersOfSwipe(SwipeData data);
  void NotifyListenersOfSlide(SlideData data);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Entry {
    IInputListener* listener;
    engine::Ref<engine::Object> owner;  // the scene object behind the listener, if it is one
    bool ownedByObject;
  };
  template <class Call>
  void Notify(Call&& call);
  [[nodiscard]] static bool IsCallable(const Entry& entry);

  std::vector<Entry> listeners_;
  int notifying_ = 0;      // depth of notifications running: entries are erased after them
  uint64_t handler_ = 0;   // the token of the handler on the global event; 0 while disabled
  nalo::InputType subscribedType_ = nalo::InputType::Slide;  // the event that handler is on
};

}  // namespace nalo

template <>
struct engine::EnumNames<nalo::InputType> {
  static constexpr std::array<std::pair<nalo::InputType, std::string_view>, 2> entries{
      {{nalo::InputType::Slide, "Slide"}, {nalo::InputType::Swipe, "Swipe"}}};
};
