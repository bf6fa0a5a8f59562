#pragma once
// Simulation: the Bullet world behind PhysicsWorld, and the records of what is registered.
//
// Bullet objects: every body is one btRigidBody whose shape is its solid colliders (one shape,
// or a compound of several). Every other collider (one without a body, a trigger, a mesh) is a
// btRigidBody of its own with no mass: static until it first moves, kinematic from then on, so
// that Bullet knows how fast it moves and wakes what it touches. Triggers carry Bullet's "no
// contact response" flag: they find contacts but push nothing.
//
// Sync brings these objects in line with the scene; Step advances Bullet, writes dynamic bodies
// back to their transforms and hands the step's contact points to the ContactTracker.

#include "engine/physics/Physics.h"
#include "engine/physics/backend/ContactTracker.h"
#include "engine/physics/backend/Records.h"
#include "engine/scene/Transform.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::detail {

class PairFilter;

// A placement read from a transform chain without building matrices.
[[nodiscard]] Pose ChainPoseOf(const Transform& transform);
[[nodiscard]] inline Pose PoseOf(const Transform& transform) {
  if (transform.parent() == nullptr) return {transform.localPosition(), transform.localRotation(), transform.localScale()};
  return ChainPoseOf(transform);
}

class Simulation {
 public:
  Simulation();
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Null when the collider or body cannot take part (a second body on one object).
  ColliderRecord* AddCollider(Collider& collider);
  void RemoveCollider(ColliderRecord* record);
  BodyRecord* AddBody(Rigidbody& rigidbody);
  void RemoveBody(BodyRecord* record);

  void Sync(float step);
  void Step(float step);
  // Brings Bullet's bounding boxes up to date after a Sync outside a step (for queries).
  void UpdateBounds();

  [[nodiscard]] ContactTracker& tracker() { return tracker_; }
  [[nodiscard]] const std::vector<Pooled<ColliderRecord>>& colliders() const { return colliders_; }
  [[nodiscard]] const std::vector<Pooled<BodyRecord>>& bodies() const { return bodies_; }

  // Hits nearest first in `hits` (only the nearest when `all` is false).
  void Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layers,
               TriggerQuery triggers, bool all, std::vector<RaycastHit>& hits);

  [[nodiscard]] glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  void SetLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

  // The collider a Bullet object (and a compound's child index) stands for.
  [[nodiscard]] static ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);

 private:
  void SyncCollider(ColliderRecord& c);
  bool SyncPartInPlace(ColliderRecord& c, bool layersChanged);
  bool SyncBodyInPlace(BodyRecord& b, float step, bool layersChanged);
  [[nodiscard]] bool LoneInPlace(const ColliderRecord& c, bool layersChanged) const;
  void RebuildCollider(ColliderRecord& c, const Pose& pose, BodyRecord* body);
  void SyncBody(BodyRecord& b, float step);
  void BuildBodyShape(BodyRecord& b, const Pose& pose);
  void UpdatePartPlacements(BodyRecord& b, const Pose& pose);
  void ApplyBodyProperties(BodyRecord& b, float step);
  void DismantleBody(BodyRecord& b);
  void AddToWorld(btRigidBody& object, int layer);
  void MakeMoving(ColliderRecord& c);
  void WriteBackBodies();
  void WriteBack(BodyRecord& b);  // one inside another body's tree
  void CollectContacts();
  [[nodiscard]] BodyRecord* FindBody(const Transform& start) const;
  [[nodiscard]] glm::vec3 VelocityOf(const ColliderRecord& c) const;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<PairFilter> filter_;  // outlives the world, whose pair cache calls it
  bool pairFilterOn_ = false;            // set once, when the first collider needs it
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btEmptyShape emptyShape_;  // the shape of a body without solid colliders
  // The pools outlive the lists; the Bullet bodies' pool outlives the records that hold them.
  BlockPool<btRigidBody> bulletBodies_;
  BlockPool<ColliderRecord> colliderRecords_;
  BlockPool<BodyRecord> bodyRecords_;
  std::vector<Pooled<ColliderRecord>> colliders_;
  // Whether colliders_[i] is its body's only shape and synced with the body: the colliders'
  // walk passes over it without reading its record.
  std::vector<uint8_t> carried_;
  std::vector<Pooled<BodyRecord>> bodies_;
  std::unordered_map<const GameObject*, BodyRecord*> bodyByObject_;
  std::array<uint32_t, 32> layerRows_;  // bit j of row i: layers i and j collide
  bool layersDirty_ = false;
  uint64_t layerChangesSeen_ = 0;  // GameObject::layerChanges() at the last sync
  bool bodiesChanged_ = true;      // a body has joined or left since the last sync
  uint64_t nextSerial_ = 1;
  ContactTracker tracker_;
  std::vector<std::pair<int, BodyRecord*>> writeOrder_;  // scratch of WriteBackBodies
};

}  // namespace engine::detail
