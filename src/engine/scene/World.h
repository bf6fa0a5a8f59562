#pragma once
// World: the live scenes and the lifecycle of their components.
//
// There is one active scene (replaced by scene loads) and one persistent scene whose objects
// survive scene loads. The frame loop (engine/runtime/Engine) calls the Run* steps in order:
//   RunFixedUpdate (per fixed step) -> RunUpdate (first-frame steps, then per-frame steps)
//   -> [routines, animation, tweens] -> RunLateUpdate -> FlushDestroyed.
// Per-frame steps run by execution order (lower first), then creation order.
//
// Structural changes during a step are safe: components created during a step get their
// first-frame step in the next RunUpdate; destroyed objects stay in memory (with empty handles)
// until FlushDestroyed frees them.

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine. Exactly one exists at a time.
  [[nodiscard]] static World& Current();
  [[nodiscard]] static World* TryCurrent() { return current_; }

  [[nodiscard]] Scene& activeScene() const { return *active_; }
  [[nodiscard]] Scene& persistentScene() const { return *persistent_; }

  // A new object at the top level of the active scene.
  GameObject& CreateObject(std::string name) { return active_->CreateObject(std::move(name)); }

  // Replaces the active scene: the old one's objects are destroyed now (OnDisable, OnDestroy),
  // then the new scene goes live and its objects get OnCreate/OnEnable by execution order.
  void ReplaceActiveScene(std::unique_ptr<Scene> scene);

  // Moves a top-level object (and its tree) into the persistent scene. A child is refused.
  void KeepAcrossSceneLoads(GameObject& object);

  // Destroy at the end of the frame (the object keeps working until then), or at once.
  // Destroying an object destroys its children; a Transform cannot be destroyed alone.
  void Destroy(Object& object);
  void DestroyImmediate(Object& object);

  // Copies a tree with its components' stored fields; references to objects inside the tree
  // point at the copies, other references stay. Without a parent the copy is top-level in the
  // active scene at the original's world placement; with one it keeps the original's local
  // values under that parent.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  // A top-level copy in a given scene (live or still being built), with the original's local
  // values; its hooks run only if that scene is live.
  GameObject& Instantiate(const GameObject& original, Scene& scene);

  // The frame steps, called by the frame loop.
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();

  // Every component of a class or interface in the live scenes (active scene first).
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
    active_->FindAll(out, includeInactive);
    persistent_->FindAll(out, includeInactive);
  }
  template <class T>
  [[nodiscard]] T* FindFirst(bool includeInactive = false) const {
    if (T* found = active_->FindFirst<T>(includeInactive)) return found;
    return persistent_->FindFirst<T>(includeInactive);
  }

  // Gives a scene that is not live its objects' lifecycle: used by the scene manager.
  void MakeLive(Scene& scene);
  // Runs OnCreate/OnEnable for the active objects of a batch just added to a live scene, by
  // execution order.
  void Awaken(std::span<GameObject* const> objects);

  // Hierarchy and activation bookkeeping used by GameObject and Transform.
  void OnComponentAdded(Component& component);
  void RefreshActivation(GameObject& root);
  // Recomputes activeInHierarchy below `root` without running hooks (scenes that are not live).
  static void RefreshActiveFlags(GameObject& root);
  void SetComponentEnabled(Component& component, bool enabled);
  void MoveToScene(GameObject& root, Scene& scene);

  [[nodiscard]] int runningComponentCount() const { return static_cast<int>(running_.size()); }

 private:
  void UpdateRunState(Component& c);
  void DestroyNow(Object& object);
  void DestroyObjectTree(GameObject& object);
  void DestroyAllRoots(Scene& scene);
  void CloseGaps();
  void RetireComponent(Component& component);
  void StartPending();
  GameObject& CopyTree(const GameObject& original, Scene& scene, RefRemap& remap,
                       std::vector<std::pair<const Component*, Component*>>& pairs);
  static void CollectTreeInto(GameObject& root, std::vector<GameObject*>& out);
  // Builds the copy in the staging scene with every stored field in place.
  GameObject& StageCopy(const GameObject& original);
  // Moves a staged copy into `scene` (under `parent` when given) and runs its hooks if live.
  void Place(GameObject& copy, Scene& scene, Transform* parent);

  // Moves the picked objects (in order) to `take` and closes the gap, keeping the others' order.
  template <class Picked, class Take>
  static void ExtractIf(std::vector<std::unique_ptr<GameObject>>& objects, Picked picked, Take take);
  template <class T>
  class PooledList;
  class DestroyBatch;

  static World* current_;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;

  std::vector<Component*> running_;       // started, sorted by (execution order, sequence); null = freed
  std::vector<Component*> pendingStart_;  // enabled and active, first-frame step not run yet
  std::vector<ObjectId> destroyQueue_;
  std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed at FlushDestroyed
  std::vector<std::unique_ptr<Scene>> retiredScenes_;  // replaced, freed at FlushDestroyed
  // Spare lists for the tree walks of destruction and activation (see PooledList).
  std::vector<std::vector<GameObject*>> spareObjectLists_;
  std::vector<std::vector<Component*>> spareComponentLists_;
  std::unique_ptr<Scene> staging_;                    // where Instantiate builds its copies
  // Lists that hold destroyed entries until the outermost DestroyBatch ends (see there).
  int destroyBatch_ = 0;
  std::vector<std::vector<Transform*>*> gappedLists_;
  std::vector<Scene*> gappedScenes_;
  bool runningHasHoles_ = false;
  int64_t nextSequence_ = 1;
};

}  // namespace engine
