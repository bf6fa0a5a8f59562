/*
 * Builds Bullet bodies inside 64-slot blocks; dropping a handle destroys its body and frees the
 * slot, which the next Make reuses first.
 */
#include "engine/physics/backend/BodyPool.h"

#include <new>

namespace engine::detail {

void ReturnToPool::operator()(btRigidBody* body) const { pool->Return(body); }

PooledBody BodyPool::Make(const btRigidBody::btRigidBodyConstructionInfo& info) {
  if (free_.empty()) {
    Slot* block = blocks_.emplace_back(std::make_unique<Slot[]>(kBlock)).get();
    free_.reserve(blocks_.size() * kBlock);
    // Pushed in reverse because Make takes from the back: block[0] goes out first, then block[1].
    for (std::size_t i = kBlock; i > 0; --i) free_.push_back(&block[i - 1]);
  }
  Slot* slot = free_.back();
  free_.pop_back();
  return PooledBody(::new (static_cast<void*>(slot->bytes)) btRigidBody(info), ReturnToPool{this});
}

void BodyPool::Return(btRigidBody* body) {
  body->~btRigidBody();
  free_.push_back(reinterpret_cast<Slot*>(body));
}

}  // namespace engine::detail
