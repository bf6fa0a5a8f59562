#pragma once
// ObjectPool: keeps idle copies of a list of template objects, makes the requested number of
// copies when it is created, and hands them out and takes them back. Idle copies are inactive
// and hang under the pool's own object. A copy is known by its instance id, listed in the item
// that made it; the template itself is not a copy.
//
// Lookups go to the pool created last (a new scene's pool replaces the previous one). The
// copies live in the pool's scene and end with it.

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace nalo {

struct ObjectPoolItem {
  engine::Ref<engine::GameObject> Object;  // the template to copy
  int Count = 0;                           // copies to make when the pool starts

  std::vector<engine::Ref<engine::GameObject>> poolObjects;  // the idle copies, a stack (top last)
  std::vector<int64_t> poolObjectsID;  // instance ids of every copy made for this item, idle or in use

  static void Describe(engine::FieldTable& f) { f.Add("Object", &ObjectPoolItem::Object).Add("Count", &ObjectPoolItem::Count); }
};

class ObjectPool : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ObjectPool";
  static void Describe(engine::FieldTable& f) { f.Add("ObjectPoolItems", &ObjectPool::ObjectPoolItems); }

  std::vector<ObjectPoolItem> ObjectPoolItems;

  // An idle copy of the item that `obj` belongs to (active, still under the pool's object), or a
  // new copy at the top level when none is idle; null when `obj` is null or no pool copy.
  static engine::GameObject* Spawn(engine::GameObject* obj);
  // The same, then placed under `newParent` keeping its world placement.
  static engine::GameObject* Spawn(engine::GameObject* obj, engine::Transform* newParent);
  // Returns a copy to its item: inactive, under the pool's object. Anything else is left alone.
  static void Despawn(engine::GameObject* obj);
  // Returns it after `t` seconds of game time (a DelayManager delay, so a level load cancels it).
  static void Despawn(engine::GameObject* obj, float t);

 protected:
  // Takes over the lookups and makes every item's copies.
  void OnCreate() override;

 private:
  static ObjectPoolItem* FindObjectPoolItem(const engine::GameObject* obj);
  static engine::GameObject* InstantiatePoolObject(ObjectPoolItem& item);
  static engine::GameObject* PrepareInstantiatedPoolObject(ObjectPoolItem& item, engine::GameObject& obj);

  // The pool created last: its items are the SpawnedObjectPoolItems, its object the Instance.
  static engine::Ref<ObjectPool> spawnedPool;
  static engine::Ref<engine::GameObject> Instance;
};

}  // namespace nalo
