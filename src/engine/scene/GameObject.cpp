/*
 * Builds each scene object around one Transform and handles later changes to its layer, active
 * flag and component list. In a live scene these activation and component changes go through the
 * current World. In any other scene only the stored flags and lists change, and World::Current()
 * is not touched.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->type_ = &TypeOf<Transform>();
  transform_ = transform.get();
  // Index 0 must be the Transform: World::CopyTree copies the other components starting from index
  // 1.
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer {} of '{}' is outside 0..31; it stays {}.", layer, name_, layer_);
    return;
  }
  // Setting the same layer again must not count, or the physics world would read layers again for
  // nothing.
  if (layer != layer_) ++layerChanges_;
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_->isLive()) {
    World::Current().RefreshActivation(*this);
  } else {
    World::RefreshActiveFlags(*this);
  }
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (&type == &TypeOf<Transform>()) {
    Log::Error("'{}' already has its Transform; an object has exactly one.", name_);
    return transform_;
  }
  std::unique_ptr<Component> component(type.create());
  component->gameObject_ = this;
  component->type_ = &type;
  Component* added = component.get();
  components_.push_back(std::move(component));
  ++componentChanges_;
  if (scene_->isLive()) World::Current().OnComponentAdded(*added);
  return added;
}

}  // namespace engine
