#include "engine/scene/World.h"

#include "engine/base/Log.h"
#include "engine/scene/HookGuard.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine {
namespace {

bool RunsBefore(const Component* a, const Component* b) {
  if (a->type().executionOrder != b->type().executionOrder) return a->type().executionOrder < b->type().executionOrder;
  return a->instanceId() < b->instanceId();
}

}  // namespace

// std::stable_partition would do the same, but takes a temporary buffer each time.
template <class Picked, class Take>
void World::ExtractIf(std::vector<std::unique_ptr<GameObject>>& objects, Picked picked, Take take) {
  size_t kept = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (picked(*objects[i])) {
      take(std::move(objects[i]));
    } else {
      if (i != kept) objects[kept] = std::move(objects[i]);
      ++kept;
    }
  }
  objects.resize(kept);
}

// Lends a cleared list from a pool and gives it back, capacity kept, at the scope's end. Tree
// walks that run hooks can nest (a hook destroys or activates other objects), so each walk
// needs its own list; the pool lets quiet frames walk trees without allocating.
template <class T>
class World::PooledList {
 public:
  explicit PooledList(std::vector<std::vector<T>>& pool) : pool_(pool) {
    if (!pool_.empty()) {
      list_ = std::move(pool_.back());
      pool_.pop_back();
    }
  }
  ~PooledList() {
    list_.clear();
    pool_.push_back(std::move(list_));
  }
  PooledList(const PooledList&) = delete;
  PooledList& operator=(const PooledList&) = delete;

  std::vector<T>& operator*() { return list_; }

 private:
  std::vector<std::vector<T>>& pool_;
  std::vector<T> list_;
};

// Destroying trees one by one would close each gap in its scene's object list and its sibling
// list at once, a pass over the whole list per tree. Inside a batch the gaps wait, and the
// outermost batch closes them all in one pass per list; until then a destroyed object stays in
// those lists, retired (searches skip it).
class World::DestroyBatch {
 public:
  explicit DestroyBatch(World& world) : world_(world) { ++world_.destroyBatch_; }
  ~DestroyBatch() {
    if (--world_.destroyBatch_ == 0) world_.CloseGaps();
  }
  DestroyBatch(const DestroyBatch&) = delete;
  DestroyBatch& operator=(const DestroyBatch&) = delete;

 private:
  World& world_;
};

// The one place that calls the protected lifecycle hooks.
struct ComponentLifecycle {
  static void Create(Component& c) { GuardHook(c, [&] { c.OnCreate(); }); }
  static void Enable(Component& c) { GuardHook(c, [&] { c.OnEnable(); }); }
  static void Disable(Component& c) { GuardHook(c, [&] { c.OnDisable(); }); }
  static void Start(Component& c) { GuardHook(c, [&] { c.OnStart(); }); }
  static void Update(Component& c) { GuardHook(c, [&] { c.OnUpdate(); }); }
  static void LateUpdate(Component& c) { GuardHook(c, [&] { c.OnLateUpdate(); }); }
  static void FixedUpdate(Component& c) { GuardHook(c, [&] { c.OnFixedUpdate(); }); }
  static void Destroy(Component& c) { GuardHook(c, [&] { c.OnDestroy(); }); }
};

World* World::current_ = nullptr;

void World::CollectTreeInto(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) {
    // A destroyed tree stays listed under its parent until its batch ends; its root no longer
    // names that parent.
    if (child->parent() == &root.transform()) CollectTreeInto(child->gameObject(), out);
  }
}

World::World()
    : active_(std::make_unique<Scene>("Untitled", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  assert(current_ == nullptr && "only one World exists at a time");
  current_ = this;
  active_->live_ = true;
  persistent_->live_ = true;
  running_.reserve(1024);
  pendingStart_.reserve(256);
  destroyQueue_.reserve(256);
}

World::~World() {
  for (Scene* scene : {active_.get(), persistent_.get()}) DestroyAllRoots(*scene);
  running_.clear();
  pendingStart_.clear();
  graveyard_.clear();
  retiredScenes_.clear();
  current_ = nullptr;
}

World& World::Current() {
  assert(current_ != nullptr && "no World exists");
  return *current_;
}

// ---- activation --------------------------------------------------------------------------

void World::RefreshActiveFlags(GameObject& root) {
  const Transform* parent = root.transform().parent();
  root.activeInHierarchy_ = root.activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  for (Transform* child : root.transform().children()) RefreshActiveFlags(child->gameObject());
}

void World::UpdateRunState(Component& c) {
  if (c.isRetired()) return;
  GameObject& object = *c.gameObject_;
  if (!object.scene_->live_) return;
  if (&c == object.transform_) {
    c.created_ = true;  // transforms have no hooks and stay off the run lists
    return;
  }
  if (object.activeInHierarchy_ && !c.created_) {
    c.created_ = true;
    ComponentLifecycle::Create(c);
    if (c.isRetired()) return;
  }
  const bool shouldRun = c.created_ && c.enabled_ && object.activeInHierarchy_ && !c.isRetired();
  if (shouldRun && !c.runningEnabled_) {
    c.runningEnabled_ = true;
    ComponentLifecycle::Enable(c);
    if (!c.started_ && !c.inPendingStart_ && !c.isRetired()) {
      c.inPendingStart_ = true;
      pendingStart_.push_back(&c);
    }
  } else if (!shouldRun && c.runningEnabled_) {
    c.runningEnabled_ = false;
    ComponentLifecycle::Disable(c);
  }
}

void World::OnComponentAdded(Component& component) { UpdateRunState(component); }

void World::RefreshActivation(GameObject& root) {
  RefreshActiveFlags(root);
  // Hooks may change the tree: walk a snapshot. Destroyed entries stay in memory until the
  // frame's end, so the snapshot's pointers stay valid.
  PooledList<GameObject*> treeList(spareObjectLists_);
  std::vector<GameObject*>& tree = *treeList;
  CollectTreeInto(root, tree);
  PooledList<Component*> componentList(spareComponentLists_);
  std::vector<Component*>& components = *componentList;
  for (GameObject* object : tree) {
    for (const auto& c : object->components_) components.push_back(c.get());
  }
  for (Component* c : components) UpdateRunState(*c);
}

void World::SetComponentEnabled(Component& component, bool enabled) {
  if (&component == &component.transform()) return;
  component.enabled_ = enabled;
  UpdateRunState(component);
}

void World::Awaken(std::span<GameObject* const> objects) {
  std::vector<Component*> batch;
  for (GameObject* object : objects) {
    for (const auto& c : object->components_) batch.push_back(c.get());
  }
  std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
    return a->type().executionOrder < b->type().executionOrder;
  });
  for (Component* c : batch) UpdateRunState(*c);
}

void World::MakeLive(Scene& scene) {
  scene.live_ = true;
  std::vector<GameObject*> objects;
  objects.reserve(scene.objects_.size());
  size_t components = 0;
  for (const auto& object : scene.objects_) {
    objects.push_back(object.get());
    components += object->components_.size();
  }
  // Room for every component of the scene, those on inactive objects too: one enabled in the
  // middle of play (a pop-up, a menu) joins the running list without growing it.
  running_.reserve(running_.size() + components);
  pendingStart_.reserve(components);
  Awaken(objects);
}

// ---- scenes --------------------------------------------------------------------------------

void World::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
  std::unique_ptr<Scene> old = std::exchange(active_, std::move(scene));
  DestroyAllRoots(*old);
  // Objects of the old scene are freed at the frame's end; their scene goes with them.
  retiredScenes_.push_back(std::move(old));
  MakeLive(*active_);
}

void World::MoveToScene(GameObject& root, Scene& scene) {
  Scene& from = *root.scene_;
  if (&from == &scene) return;
  std::vector<GameObject*> tree;
  CollectTreeInto(root, tree);
  for (GameObject* object : tree) object->marked_ = true;
  ExtractIf(from.objects_, [](const GameObject& object) { return object.marked_; }, [&](std::unique_ptr<GameObject> object) {
    object->marked_ = false;
    object->scene_ = &scene;
    scene.objects_.push_back(std::move(object));
  });
}

void World::KeepAcrossSceneLoads(GameObject& object) {
  if (object.transform().parent() != nullptr) {
    Log::Warning("'{}' is not a top-level object; only top-level objects are kept across scene loads.", object.name());
    return;
  }
  if (object.scene_ == persistent_.get()) return;
  std::erase(object.scene_->roots_, &object.transform());
  MoveToScene(object, *persistent_);
  persistent_->roots_.push_back(&object.transform());
}

// ---- destruction ---------------------------------------------------------------------------

namespace {

bool IsTransformAlone(Object& object) {
  auto* c = dynamic_cast<Component*>(&object);
  if (c == nullptr || c != &c->transform()) return false;
  Log::Error("The Transform of '{}' cannot be destroyed; destroy the object instead.", c->gameObject().name());
  return true;
}

}  // namespace

void World::Destroy(Object& object) {
  if (IsTransformAlone(object)) return;
  if (object.destroyRequested_ || object.isRetired()) return;
  object.destroyRequested_ = true;
  destroyQueue_.push_back(object.id());
}

void World::DestroyImmediate(Object& object) {
  if (IsTransformAlone(object)) return;
  DestroyNow(object);
}

void World::DestroyNow(Object& object) {
  if (object.isRetired()) return;
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectTree(*gameObject);
    return;
  }
  auto& component = static_cast<Component&>(object);
  if (component.runningEnabled_) {
    component.runningEnabled_ = false;
    ComponentLifecycle::Disable(component);
  }
  if (component.created_ && !component.isRetired()) ComponentLifecycle::Destroy(component);
  if (component.isRetired()) return;
  RetireComponent(component);
  auto& owned = component.gameObject_->components_;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
  graveyard_.push_back(std::move(*it));
  owned.erase(it);
  ++GameObject::componentChanges_;
}

void World::RetireComponent(Component& component) {
  component.runningEnabled_ = false;
  component.Retire();
  runningHasHoles_ = true;
}

void World::DestroyAllRoots(Scene& scene) {
  DestroyBatch batch(*this);
  // Last first, as a scene has always been emptied; hooks may add top-level objects, which are
  // destroyed by a further pass.
  for (bool any = true; any;) {
    any = false;
    for (size_t i = scene.roots_.size(); i-- > 0;) {
      if (i >= scene.roots_.size() || scene.roots_[i]->isRetired()) continue;
      any = true;
      DestroyObjectTree(scene.roots_[i]->gameObject());
    }
  }
}

void World::CloseGaps() {
  std::sort(gappedLists_.begin(), gappedLists_.end());
  gappedLists_.erase(std::unique(gappedLists_.begin(), gappedLists_.end()), gappedLists_.end());
  for (std::vector<Transform*>* list : gappedLists_) std::erase_if(*list, [](const Transform* t) { return t->isRetired(); });
  gappedLists_.clear();
  std::sort(gappedScenes_.begin(), gappedScenes_.end());
  gappedScenes_.erase(std::unique(gappedScenes_.begin(), gappedScenes_.end()), gappedScenes_.end());
  for (Scene* scene : gappedScenes_) {
    ExtractIf(scene->objects_, [](const GameObject& object) { return object.isRetired(); },
              [&](std::unique_ptr<GameObject> object) { graveyard_.push_back(std::move(object)); });
  }
  gappedScenes_.clear();
}

void World::DestroyObjectTree(GameObject& root) {
  if (root.isRetired() || root.marked_) return;
  // One object alone leaves its sibling list at once, as it always has; a batch closes the gaps later.
  if (destroyBatch_ == 0) {
    std::erase(root.transform().siblings(), &root.transform());
  } else {
    gappedLists_.push_back(&root.transform().siblings());
  }
  gappedScenes_.push_back(root.scene_);
  DestroyBatch batch(*this);
  PooledList<GameObject*> treeList(spareObjectLists_);
  std::vector<GameObject*>& tree = *treeList;
  CollectTreeInto(root, tree);
  for (GameObject* object : tree) object->marked_ = true;  // also guards against re-entry from hooks
  root.transform_->parent_ = nullptr;

  for (GameObject* object : tree) {
    for (const auto& c : object->components_) {
      if (c->runningEnabled_) {
        c->runningEnabled_ = false;
        ComponentLifecycle::Disable(*c);
      }
    }
  }
  for (GameObject* object : tree) {
    for (const auto& c : object->components_) {
      if (c->created_ && c.get() != object->transform_) ComponentLifecycle::Destroy(*c);
    }
  }
  for (GameObject* object : tree) {
    for (const auto& c : object->components_) RetireComponent(*c);
    object->Retire();
    object->marked_ = false;  // retired now, which guards as well
  }
}

void World::FlushDestroyed() {
  // A hook may load a scene, which flushes inside this flush: the outermost one frees.
  const bool outermost = destroyBatch_ == 0;
  {
    DestroyBatch batch(*this);
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {  // hooks may queue more
      if (Object* object = ObjectTable::Resolve(destroyQueue_[i])) DestroyNow(*object);
    }
    destroyQueue_.clear();
  }
  if (!outermost) return;
  if (runningHasHoles_) {
    std::erase_if(running_, [](const Component* c) { return c->isRetired(); });
    std::erase_if(pendingStart_, [](const Component* c) { return c->isRetired(); });
    runningHasHoles_ = false;
  }
  graveyard_.clear();
  retiredScenes_.clear();
}

// ---- frame steps ---------------------------------------------------------------------------

void World::StartPending() {
  if (pendingStart_.empty()) return;
  std::sort(pendingStart_.begin(), pendingStart_.end(), RunsBefore);
  for (size_t i = 0; i < pendingStart_.size(); ++i) {  // OnStart may add components
    Component* c = pendingStart_[i];
    c->inPendingStart_ = false;
    if (!c->runningEnabled_ || c->started_) continue;
    c->started_ = true;
    running_.insert(std::upper_bound(running_.begin(), running_.end(), c, RunsBefore), c);
    ComponentLifecycle::Start(*c);
  }
  pendingStart_.clear();
}

void World::RunFixedUpdate() {
  StartPending();
  for (size_t i = 0; i < running_.size(); ++i) {
    if (running_[i]->runningEnabled_) ComponentLifecycle::FixedUpdate(*running_[i]);
  }
}

void World::RunUpdate() {
  StartPending();
  for (size_t i = 0; i < running_.size(); ++i) {
    if (running_[i]->runningEnabled_) ComponentLifecycle::Update(*running_[i]);
  }
}

void World::RunLateUpdate() {
  for (size_t i = 0; i < running_.size(); ++i) {
    if (running_[i]->runningEnabled_) ComponentLifecycle::LateUpdate(*running_[i]);
  }
}

}  // namespace engine
