#pragma once
// What the engine knows of a component class: its name in files, its execution order, how to
// make one, and its stored fields.

#include "engine/scene/FieldTable.h"

#include <concepts>
#include <string>
#include <string_view>

namespace engine {

class Component;

struct ComponentType {
  std::string name;
  int executionOrder = 0;
  Component* (*create)() = nullptr;
  FieldTable fields;
};

template <class T>
concept ComponentClass = std::derived_from<T, Component> && std::default_initializable<T>;

template <ComponentClass T>
const ComponentType& TypeOf() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = std::string(T::TypeName);
    t.executionOrder = T::ExecutionOrder;
    t.create = []() -> Component* { return new T(); };
    T::Describe(t.fields);
    return t;
  }();
  return type;
}

}  // namespace engine
