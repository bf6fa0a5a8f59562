#pragma once
// Scene: a set of scene objects. A live scene runs its components' hooks; a scene that is not
// live (a prefab's, or one still being built by the loader) only holds objects and their
// field values.

#include "engine/scene/GameObject.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int buildIndex() const { return buildIndex_; }
  [[nodiscard]] bool isLive() const { return live_; }

  // A new top-level object, last among the scene's top-level objects. In a live scene its
  // Transform's OnCreate has run when this returns.
  GameObject& CreateObject(std::string name);

  [[nodiscard]] std::span<Transform* const> rootTransforms() const { return roots_; }
  [[nodiscard]] int objectCount() const { return static_cast<int>(objects_.size()); }

  // Every component of a class or interface, top-level objects in order, each depth first.
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    for (Transform* root : roots_) {
      if (!root->gameObject().leavingScene()) root->gameObject().GetComponentsInChildren(out, includeInactive);
    }
  }
  template <class T>
  [[nodiscard]] T* FindFirst(bool includeInactive = false) const {
    for (Transform* root : roots_) {
      if (root->gameObject().leavingScene()) continue;
      if (T* found = root->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  [[nodiscard]] GameObject* FindObject(std::string_view name) const;  // top-level objects only

 private:
  friend class World;
  friend class Transform;
  friend class GameObject;

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owner, in creation order
  std::vector<Transform*> roots_;                     // sibling order of the top level
};

}  // namespace engine
