#pragma once
// BodyPool: room for Bullet's rigid bodies side by side, a block at a time. The simulation walks
// its bodies in the order they joined many times a step; bodies made one after another then lie
// one after another in memory, however many of the scene's own objects were made between them.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

class BodyPool;

struct ReturnToPool {
  BodyPool* pool = nullptr;
  void operator()(btRigidBody* body) const;
};

using PooledBody = std::unique_ptr<btRigidBody, ReturnToPool>;

class BodyPool {
 public:
  BodyPool() = default;
  BodyPool(const BodyPool&) = delete;
  BodyPool& operator=(const BodyPool&) = delete;

  // Bodies must go back (by their PooledBody) before the pool ends.
  [[nodiscard]] PooledBody Make(const btRigidBody::btRigidBodyConstructionInfo& info);
  void Return(btRigidBody* body);

 private:
  static constexpr std::size_t kBlock = 64;
  struct alignas(btRigidBody) Slot {
    unsigned char bytes[sizeof(btRigidBody)];
  };

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  std::vector<Slot*> free_;  // the next one to use last
};

}  // namespace engine::detail
