#pragma once
// SingletonBehaviour<T>: a NaloBehaviour that keeps the one live instance of T in a static
// Instance. The level lifecycle (GameManager), the template's root and the cannon game's
// managers are singletons of this kind.
//
//   class GameManager : public SingletonBehaviour<GameManager> { ... };
//   if (GameManager* manager = GameManager::Instance()) manager->StartLevel();
//
// Registration, at each instance's creation: when Instance is empty or its instance has been
// destroyed, this one becomes Instance and joins the broadcasts; when Instance is another live
// instance, this component destroys itself (only itself: its object and the object's other
// components stay) and never joins them. Instance is not cleared when its instance goes; it
// reads empty from then on, so a level singleton is replaced by the next scene's instance at
// every scene load. An instance destroyed with World::Destroy still is Instance until the
// frame's end frees it.

#include "core/NaloBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <concepts>

namespace nalo {

template <class T>
class SingletonBehaviour : public NaloBehaviour {
 public:
  // The live instance of T, or null.
  [[nodiscard]] static T* Instance() { return instance_.Get(); }

 protected:
  SingletonBehaviour() {
    static_assert(std::derived_from<T, SingletonBehaviour<T>>, "T must derive from SingletonBehaviour<T>");
  }

  // Subclasses that override it call the base first; a refused second instance still runs the
  // rest of its subclass's creation hook, and is freed at the frame's end.
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    if (!instance_) {
      instance_.Reset(self);
      NaloBehaviour::OnCreate();
    } else if (instance_.Get() != self) {
      engine::World::Current().Destroy(*this);
    }
  }

 private:
  // A handle, so that a destroyed instance reads empty and never dangles.
  static inline engine::Ref<T> instance_;
};

}  // namespace nalo
