/*
 * Keeps a prefab's template in a scene of its own and returns the object of that scene's first
 * root transform.
 */
#include "engine/data/Prefab.h"

#include <cassert>

namespace engine {

Prefab::Prefab() : scene_(std::make_unique<Scene>("Prefab", -1)) {}

Prefab::~Prefab() = default;

GameObject& Prefab::root() const {
  assert(!scene_->rootTransforms().empty() && "a prefab that was never loaded has no root");
  return scene_->rootTransforms().front()->gameObject();
}

}  // namespace engine
