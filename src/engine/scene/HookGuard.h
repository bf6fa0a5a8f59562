#pragma once
// Runs one component hook so that an exception it throws is logged, naming the component's
// class and object, and goes no further: the rest of the frame goes on.

#include "engine/base/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

#include <exception>

namespace engine {

template <class Hook>
void GuardHook(Component& c, Hook&& hook) {
  try {
    hook();
  } catch (const std::exception& e) {
    Log::Exception(fmt::format("{} on '{}': {}", c.type().name, c.gameObject().name(), e.what()));
  } catch (...) {
    Log::Exception(fmt::format("{} on '{}': unknown exception", c.type().name, c.gameObject().name()));
  }
}

}  // namespace engine
