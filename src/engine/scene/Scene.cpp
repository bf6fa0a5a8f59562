/*
 * Creates a scene's objects, which the scene owns, and finds top-level ones by name.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/World.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
  // The constructor is private to keep objects inside scenes; make_unique cannot reach it.
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject& created = *object;
  objects_.push_back(std::move(object));
  roots_.push_back(&created.transform());
  // Comes after both lists are filled, so the scene already holds the object when the World hears
  // of it.
  if (live_) World::Current().OnComponentAdded(created.transform());
  return created;
}

GameObject* Scene::FindObject(std::string_view name) const {
  for (Transform* root : roots_) {
    // With duplicate names, the first in sibling order that is not leaving the scene wins.
    if (!root->gameObject().leavingScene() && root->gameObject().name() == name) return &root->gameObject();
  }
  return nullptr;
}

}  // namespace engine
