/*
 * Keeps one process-wide map from component type name to binder; lookups take a string_view
 * without building a string.
 */
#include "engine/animation/AnimatedProperties.h"

#include <map>
#include <string>

namespace engine {
namespace {

// Built on first use, so registration during static initialisation finds it ready.
std::map<std::string, AnimatedPropertyBinder, std::less<>>& Binders() {
  static std::map<std::string, AnimatedPropertyBinder, std::less<>> binders;
  return binders;
}

}  // namespace

void AnimatedProperties::Register(std::string_view componentType, AnimatedPropertyBinder binder) {
  Binders()[std::string(componentType)] = binder;
}

AnimatedPropertyBinder AnimatedProperties::Find(std::string_view componentType) {
  auto it = Binders().find(componentType);
  return it == Binders().end() ? nullptr : it->second;
}

}  // namespace engine
