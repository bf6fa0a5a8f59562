#pragma once
// Ref<T>: a handle to a scene object, a component, or a component seen through an interface.
// It reads empty once its object is destroyed, and never dangles. Keep Refs in fields; keep raw
// pointers only within one call.

#include "engine/scene/Object.h"

#include <cstddef>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  [[nodiscard]] T* Get() const { return ObjectTable::IsAlive(id_) ? target_ : nullptr; }
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  // The handle itself, also after its object is gone.
  [[nodiscard]] ObjectId id() const { return id_; }

  void Reset(T* target = nullptr) {
    target_ = target;
    if (target == nullptr) {
      id_ = {};
    } else if constexpr (std::is_base_of_v<Object, T>) {
      id_ = static_cast<const Object*>(target)->id();
    } else {
      // An interface: the object behind it is found through the cross cast.
      const Object* object = dynamic_cast<const Object*>(target);
      id_ = object != nullptr ? object->id() : ObjectId{};
      if (object == nullptr) target_ = nullptr;
    }
  }

  // Two handles are equal when they read the same object (two empty handles are equal).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  ObjectId id_;
  T* target_ = nullptr;
};

}  // namespace engine
