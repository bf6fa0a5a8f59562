/*
 * Keeps lists of idle copies per template and serves them through static calls that work on
 * whichever pool was created last. Creation fills each item through the same Despawn that later
 * takes copies back. Spawn pops an idle copy or falls back to instantiating one. Both find the
 * item through a copy's recorded instance id.
 */
#include "core/ObjectPool.h"

#include "core/DelayManager.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace nalo {

engine::Ref<ObjectPool> ObjectPool::spawnedPool;
engine::Ref<engine::GameObject> ObjectPool::Instance;

// The two statics are set before the loop because Despawn looks items up through spawnedPool and
// parents under Instance; otherwise new copies would stay active and unlisted.
void ObjectPool::OnCreate() {
  Instance.Reset(&gameObject());
  spawnedPool.Reset(this);
  for (ObjectPoolItem& item : ObjectPoolItems) {
    for (int i = 0; i < item.Count; ++i) Despawn(InstantiatePoolObject(item));
  }
}

// The result points into the pool's ObjectPoolItems, so it holds only while that vector is not
// resized.
ObjectPoolItem* ObjectPool::FindObjectPoolItem(const engine::GameObject* obj) {
  if (obj == nullptr || !spawnedPool) return nullptr;
  for (ObjectPoolItem& item : spawnedPool->ObjectPoolItems) {
    if (std::find(item.poolObjectsID.begin(), item.poolObjectsID.end(), obj->instanceId()) != item.poolObjectsID.end()) return &item;
  }
  return nullptr;
}

engine::GameObject* ObjectPool::InstantiatePoolObject(ObjectPoolItem& item) {
  if (!item.Object) {
    engine::Log::Error("An object pool item has no object to copy.");
    return nullptr;
  }
  return PrepareInstantiatedPoolObject(item, engine::World::Current().Instantiate(*item.Object));
}

engine::GameObject* ObjectPool::PrepareInstantiatedPoolObject(ObjectPoolItem& item, engine::GameObject& obj) {
  obj.SetName(obj.name() + "(Pooling)");
  // Without this id Despawn would not recognise the copy and would ignore it.
  item.poolObjectsID.push_back(obj.instanceId());
  obj.SetActive(true);
  return &obj;
}

engine::GameObject* ObjectPool::Spawn(engine::GameObject* obj) {
  ObjectPoolItem* item = FindObjectPoolItem(obj);
  if (item == nullptr) return nullptr;
  // Idle copies destroyed elsewhere are dropped; when none is left a new copy is made.
  while (!item->poolObjects.empty()) {
    // The copy returned last goes out first.
    engine::Ref<engine::GameObject> idle = item->poolObjects.back();
    item->poolObjects.pop_back();
    if (idle) {
      idle->SetActive(true);
      return idle.Get();
    }
  }
  return InstantiatePoolObject(*item);
}

engine::GameObject* ObjectPool::Spawn(engine::GameObject* obj, engine::Transform* newParent) {
  engine::GameObject* spawned = Spawn(obj);
  if (spawned != nullptr) spawned->transform().SetParent(newParent, true);
  return spawned;
}

void ObjectPool::Despawn(engine::GameObject* obj) {
  ObjectPoolItem* item = FindObjectPoolItem(obj);
  if (item == nullptr) return;
  item->poolObjects.emplace_back(obj);
  obj->transform().SetParent(Instance ? &Instance->transform() : nullptr, true);
  obj->SetActive(false);
}

void ObjectPool::Despawn(engine::GameObject* obj, float t) {
  if (obj == nullptr) return;
  // A handle is captured, so a copy destroyed during the wait arrives as null, which Despawn
  // ignores.
  DelayManager::WaitAndInvoke<engine::Ref<engine::GameObject>>(
      [](engine::Ref<engine::GameObject> later) { Despawn(later.Get()); }, engine::Ref<engine::GameObject>(obj), t);
}

}  // namespace nalo
