// Ray queries of the Simulation.

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/backend/BulletMath.h"
#include "engine/physics/backend/Simulation.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Bullet asks needsCollision about each object the ray may reach, then reports the hits on those
// let through to addSingleResult. Parts of a body can only be judged there, so layers are tested
// in both places. In nearest mode `hits_` holds at most one entry.
class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(uint32_t layers, bool hitTriggers, bool all, float length, const btVector3& from, const btVector3& to,
              std::vector<RaycastHit>& hits)
      : layers_(layers), hitTriggers_(hitTriggers), all_(all), length_(length), from_(from), to_(to), hits_(hits) {
    // The convex cast of GJK gives exact normals on boxes, where the default one is rougher.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  // This replaces Bullet's own group and mask test, so which layers collide with each other has no
  // say in what a ray finds.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (tag->collider != nullptr) {
      if (tag->collider->isTrigger && !hitTriggers_) return false;
      // The clamp keeps the shift within the 32 bits of the mask: a layer of 40 is tested as layer
      // 31.
      return (layers_ & (1u << std::clamp(tag->collider->layer, 0, 31))) != 0;
    }
    return true;  // a body: its parts are checked one by one
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound shape, Bullet passes the child's index in m_triangleIndex; -1 stands for a
    // hit without shape information.
    const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* record = Simulation::ColliderOf(result.m_collisionObject, child);
    // Returning the fraction unchanged leaves the ray as long as it was, so a part on an unwanted
    // layer does not hide what lies behind it.
    if (record == nullptr || (layers_ & (1u << std::clamp(record->layer, 0, 31))) == 0) return m_closestHitFraction;
    const float fraction = result.m_hitFraction;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.length2() > 0) normal.normalize();
    RaycastHit hit;
    hit.collider = record->collider;
    hit.rigidbody = record->body != nullptr ? record->body->rigidbody : nullptr;
    hit.point = ToGlm(from_.lerp(to_, fraction));
    hit.normal = ToGlm(normal);
    hit.distance = fraction * length_;
    if (all_) {
      hits_.push_back(hit);
      m_collisionObject = result.m_collisionObject;
      return m_closestHitFraction;  // keeps the whole ray open
    }
    // At equal fractions the hit reported first stays.
    if (fraction < m_closestHitFraction) {
      m_closestHitFraction = fraction;
      m_collisionObject = result.m_collisionObject;
      if (hits_.empty()) hits_.push_back(hit);
      hits_.back() = hit;
    }
    return fraction;
  }

 private:
  uint32_t layers_;
  bool hitTriggers_;
  bool all_;
  float length_;
  btVector3 from_;
  btVector3 to_;
  std::vector<RaycastHit>& hits_;
};

}  // namespace

// The direction need not have unit length: (0, 0, 2) with a maxDistance of 10 ends 10 units away,
// not 20.
void Simulation::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layers,
                         TriggerQuery triggers, bool all, std::vector<RaycastHit>& hits) {
  hits.clear();
  const float directionLength = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  const bool finiteOrigin = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z);
  // The comparisons are negated so that NaN fails them too. A refused ray leaves `hits` empty,
  // because it was cleared first.
  if (!(directionLength > 0) || !(maxDistance > 0) || !std::isfinite(directionLength) || !finiteOrigin) return;
  // An infinite maxDistance gets this far and is cut to a finite length here.
  const float length = std::min(maxDistance, Physics::kLongestRay);
  const glm::vec3 end = origin + direction / directionLength * length;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(end);
  RayCallback callback(layers.value, triggers == TriggerQuery::Collide, all, length, from, to, hits);
  world_->rayTest(from, to, callback);
  // Bullet reports hits in no useful order, so the full list is sorted.
  if (all) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  }
}

}  // namespace engine::detail
