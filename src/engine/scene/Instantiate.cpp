// Instantiate: copies of object trees, built out of sight in a staging scene so that no hook
// runs before every stored field of the copy is in place.

#include "engine/scene/World.h"

namespace engine {

// Copies one object and, by recursion, its descendants into the given scene. Each original object,
// Transform and component is entered in remap beside its copy. The other components go into pairs
// as well, with their stored fields not yet copied, because a field may refer to something further
// down the tree that has no copy yet.
GameObject& World::CopyTree(const GameObject& original, Scene& scene, RefRemap& remap,
                            std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject& copy = scene.CreateObject(original.name());
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  const Transform& from = original.transform();
  Transform& to = copy.transform();
  to.localPosition_ = from.localPosition_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  remap[&original] = &copy;
  remap[&from] = &to;

  // Starts at 1 because CreateObject has already made the copy's Transform, and its values were
  // copied above.
  for (size_t i = 1; i < original.components_.size(); ++i) {
    const Component& source = *original.components_[i];
    std::unique_ptr<Component> component(source.type_->create());
    component->gameObject_ = &copy;
    component->type_ = source.type_;
    component->enabled_ = source.enabled_;
    remap[&source] = component.get();
    pairs.emplace_back(&source, component.get());
    copy.components_.push_back(std::move(component));
    ++GameObject::componentChanges_;
  }
  for (const Transform* child : from.children()) {
    GameObject& childCopy = CopyTree(child->gameObject(), scene, remap, pairs);
    // CreateObject lists every new object at the top level, so a child has to leave that list
    // before it joins its parent's children.
    std::erase(scene.roots_, &childCopy.transform());
    childCopy.transform_->parent_ = &to;
    to.children_.push_back(&childCopy.transform());
  }
  return copy;
}

GameObject& World::StageCopy(const GameObject& original) {
  // Made on first use and kept for later copies. The scene is not live, so CreateObject calls no
  // hook while the tree is being built.
  if (!staging_) staging_ = std::make_unique<Scene>("Staging", -1);
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject& copy = CopyTree(original, *staging_, remap, pairs);
  for (const auto& [source, destination] : pairs) {
    source->type_->fields.CopyAll(static_cast<const Object*>(source), static_cast<Object*>(destination), remap);
  }
  return copy;
}

// Expects a copy from StageCopy, still at the top level of the staging scene with a null parent_.
// The active flags are refreshed after the parent link is set, since they depend on the parents,
// and Awaken comes last so that hooks meet a tree already in its final scene and position.
void World::Place(GameObject& copy, Scene& scene, Transform* parent) {
  std::erase(staging_->roots_, &copy.transform());
  MoveToScene(copy, scene);
  if (parent != nullptr) {
    copy.transform_->parent_ = parent;
    parent->children_.push_back(&copy.transform());
  } else {
    scene.roots_.push_back(&copy.transform());
  }
  RefreshActiveFlags(copy);
  if (scene.live_) {
    std::vector<GameObject*> tree;
    CollectTreeInto(copy, tree);
    Awaken(tree);
  }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  GameObject& copy = StageCopy(original);
  if (parent == nullptr) {
    // At the top level the copy takes the original's world placement.
    copy.transform().localPosition_ = original.transform().position();
    copy.transform().localRotation_ = original.transform().rotation();
  }
  Place(copy, parent != nullptr ? parent->gameObject().scene() : *active_, parent);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  GameObject& copy = StageCopy(original);
  if (parent != nullptr) {
    copy.transform_->parent_ = parent;  // placed in world space relative to the new parent
    copy.transform().SetPositionAndRotation(position, rotation);
    // The link was set only so that world values could be turned into local ones: under a plain
    // parent at x = 10, world x = 12 is stored as 2. Place sets it again together with the
    // parent's child list.
    copy.transform_->parent_ = nullptr;
  } else {
    copy.transform().localPosition_ = position;
    copy.transform().localRotation_ = glm::normalize(rotation);
  }
  Place(copy, parent != nullptr ? parent->gameObject().scene() : *active_, parent);
  return copy;
}

// Keeps the original's local values, even if it hangs under a parent, and puts the copy at the top
// level of the given scene.
GameObject& World::Instantiate(const GameObject& original, Scene& scene) {
  GameObject& copy = StageCopy(original);
  Place(copy, scene, nullptr);
  return copy;
}

}  // namespace engine
