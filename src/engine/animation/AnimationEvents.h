#pragma once
// AnimationEvents: the operations that clip events may call, by name, per component class.
// A clip event names an operation ("FireInput"); when the playhead passes the event's time, each
// enabled component of the animated object whose class registered that name gets the call.
// Register once, before scenes load (in the area's Register<Area>Types):
//
//   AnimationEvents::Add<FireSystem>("FireInput", &FireSystem::FireInput);        // void()
//   AnimationEvents::Add<Speaker>("Say", &Speaker::Say);   // void(const AnimationEvent&)
//
// A class inherits the operations registered for its base classes. Registering the same name for
// the same class again replaces the handler.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AnimationClip;
class GameObject;

struct AnimationEvent {
  std::string_view function;
  float floatParameter = 0;
  int intParameter = 0;
  std::string_view stringParameter;
  float time = 0;  // the event's time in its clip, seconds
  const AnimationClip* clip = nullptr;
};

class AnimationEvents {
 public:
  using Handler = std::function<void(Component&, const AnimationEvent&)>;
  using Accepts = bool (*)(const Component&);

  template <ComponentClass T>
  static void Add(std::string_view function, void (T::*method)()) {
    Add(function, &TypeOf<T>(), &IsA<T>, [method](Component& c, const AnimationEvent&) { (static_cast<T&>(c).*method)(); });
  }
  template <ComponentClass T>
  static void Add(std::string_view function, void (T::*method)(const AnimationEvent&)) {
    Add(function, &TypeOf<T>(), &IsA<T>,
        [method](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*method)(e); });
  }
  template <ComponentClass T>
  static void Add(std::string_view function, void (T::*method)(float)) {
    Add(function, &TypeOf<T>(), &IsA<T>,
        [method](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*method)(e.floatParameter); });
  }
  template <ComponentClass T>
  static void Add(std::string_view function, void (T::*method)(int)) {
    Add(function, &TypeOf<T>(), &IsA<T>,
        [method](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*method)(e.intParameter); });
  }
  // `key` tells registrations apart (one per class and name); `accepts` says whether a component
  // takes the call.
  static void Add(std::string_view function, const void* key, Accepts accepts, Handler handler);

  // Calls `event.function` on every enabled component of `object` that takes it, in component
  // order; returns how many were called. A handler that throws is logged; the others still run.
  static int Dispatch(GameObject& object, const AnimationEvent& event);

 private:
  template <class T>
  static bool IsA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
};

}  // namespace engine
