#pragma once
// EventManager: a registry of named events for level code. Listeners are added under a name and
// anyone may notify that name, without data or with one value. The two kinds are separate name
// spaces: "a" without data and "a" with data are two unrelated events.
//
// The registry lives on a scene object named "EventManager", made on first use in the scene
// active at that moment; it goes with that scene, so listeners last at most as long as it, and
// the next scene starts with an empty registry.
//
// Listeners are removed by the token that adding them returned (callables have no identity to
// compare). The same callable added twice is two listeners. A listener removed during a
// notification is not called afterwards; one added during a notification is called from the
// next one on (engine::Signal).

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nalo {

class EventManager : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "EventManager";

  // An event whose listeners take one value of any type.
  class TypedEvent : public engine::Signal<const std::any&> {};

  struct ListenerToken {
    uint64_t value = 0;
  };
  struct TypedListenerToken {
    uint64_t value = 0;
  };

  // Appends `listener` to the event of that name, creating the event when the name is new.
  static ListenerToken AddListener(const std::string& eventName, std::function<void()> listener);
  static TypedListenerToken AddListener(const std::string& eventName, std::function<void(const std::any&)> listener);

  // Removes the listener from that event; nothing when the name is unknown. The event stays
  // registered, so notifying it afterwards calls nothing and warns of nothing.
  static void RemoveListener(const std::string& eventName, ListenerToken listener);
  static void RemoveListener(const std::string& eventName, TypedListenerToken listener);

  // Calls every listener of that event in the order they were added. A name that has never had
  // a listener of that kind logs the warning `Couldn't find the requested event: "name"`.
  static void NotifyListeners(const std::string& eventName);
  static void NotifyListeners(const std::string& eventName, const std::any& data);

 private:
  static EventManager& Instance();

  // Names compare exactly (case-sensitive).
  std::unordered_map<std::string, engine::Signal<>> eventDictionary;
  std::unordered_map<std::string, TypedEvent> typedEventDictionary;

  static engine::Ref<EventManager> instance;
};

}  // namespace nalo
