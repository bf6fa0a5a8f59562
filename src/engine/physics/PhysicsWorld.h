#pragma once
// PhysicsWorld: the engine's physics, one world for every live scene (the active scene and the
// persistent one, so that objects kept across scene loads touch the level's objects). It is a
// Subsystem: the frame loop calls FixedStep once per fixed step, after the components'
// OnFixedUpdate.
//
// How its pieces fit: colliders and bodies register themselves while enabled (Collider.h,
// Rigidbody.h). Each step first syncs the simulation with the scene (attachments of colliders
// to bodies, shapes whose fields or scale changed, layers, transforms moved by code), then
// advances the simulation by the fixed step, writes the moved bodies back to their transforms,
// and finally dispatches the contacts it found: enter, stay and exit of every touching pair,
// pair by pair in a fixed order (the order in which the colliders joined the world), to the
// components of the first collider's objects, then the second's.
//
// Callbacks may do anything: destroy either object (at once or at the frame's end), disable
// colliders, spawn bodies. Once a callback has disabled or destroyed a collider, no further
// callback of that step names it; a collider that leaves the world ends its pairs without exit
// callbacks. Spawned colliders take part from the next step.

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/base/Subsystem.h"
#include "engine/scene/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running engine; TryCurrent is null when there is none.
  [[nodiscard]] static PhysicsWorld& Current();
  [[nodiscard]] static PhysicsWorld* TryCurrent();

  void FixedStep(float seconds) override;

  // Applies scene changes (transforms, shapes, attachments) now; queries do this themselves
  // while autoSyncTransforms is on.
  void SyncTransforms();
  [[nodiscard]] bool autoSyncTransforms() const { return autoSync_; }
  void SetAutoSyncTransforms(bool sync) { autoSync_ = sync; }

  [[nodiscard]] glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
               LayerMask layers, TriggerQuery triggers);
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                 float maxDistance, LayerMask layers, TriggerQuery triggers);

  void SetLayersCollide(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

  // For tools, tests and benchmarks.
  [[nodiscard]] int colliderCount() const;
  [[nodiscard]] int bodyCount() const;
  [[nodiscard]] int touchingPairCount() const;  // pairs in contact after the last step

 private:
  friend class Collider;
  friend class Rigidbody;
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void DispatchContacts();
  [[nodiscard]] static Collider* LiveCollider(ObjectId id, uint64_t serial);
  template <class T>
  static constexpr bool HearsContacts();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool autoSync_ = true;
};

}  // namespace engine
