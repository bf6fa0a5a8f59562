#pragma once
// GameObject: a named scene object with a tag, a layer, an active flag, a Transform (always its
// first component) and further components. Scenes own their objects; objects own their
// components. Create objects with World::CreateObject or Instantiate; never with new.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // 0..31; see the collision matrix of the physics layer.
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer);
  // How many times any object's layer has changed in this run: the physics world reads no
  // object's layer in a step while this stands still.
  [[nodiscard]] static uint64_t layerChanges() { return layerChanges_; }
  // How many times any object's list of components has changed in this run: the physics world
  // keeps each collider's listeners while this stands still.
  [[nodiscard]] static uint64_t componentChanges() { return componentChanges_; }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  [[nodiscard]] Transform& transform() const { return *transform_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }

  template <ComponentClass T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
  }
  Component* AddComponent(const ComponentType& type);

  [[nodiscard]] std::span<const std::unique_ptr<Component>> components() const { return components_; }

  // Lookups by class or by interface. Components whose destruction was requested still count
  // until the end of the frame.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* match = dynamic_cast<T*>(c.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    }
  }
  // This object first, then its descendants depth first in sibling order.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
      if (child->parent() != transform_) continue;  // a destroyed tree waiting to leave the list
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children()) {
      if (child->parent() == transform_) child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
  }
  // This object first, then its parents up to the top.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class World;
  friend class Scene;
  GameObject(Scene& scene, std::string name);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  static inline uint64_t componentChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // A top-level object that a scene's searches pass over: being destroyed, or destroyed and
  // waiting for its batch to close the gap it leaves (World::DestroyBatch).
  [[nodiscard]] bool leavingScene() const { return marked_ || isRetired(); }

  bool marked_ = false;  // World's scratch flag while it moves or frees a tree
  Scene* scene_;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
