#pragma once
// What the physics world keeps for each registered collider and body: the Bullet objects that
// stand for them and the scene state they were last synced from. Only src/engine/physics sees
// these; components hold a pointer to their record while registered.

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/backend/BlockPool.h"
#include "engine/scene/Object.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

namespace detail {

struct BodyRecord;
struct ColliderRecord;

// A placement as the physics world reads it from a transform chain.
struct Pose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
};

// A body's placement as the world last read or wrote it.
struct Placement {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// What a Bullet collision object's user pointer leads to.
struct ObjectTag {
  BodyRecord* body = nullptr;          // the body this object is, or follows; null: a lone collider
  ColliderRecord* collider = nullptr;  // the collider this object is; null: a body's object
  ColliderRecord* only = nullptr;      // a body's object whose shape is one collider's own: that one
};

using PooledBody = Pooled<btRigidBody>;

// A triangle surface's own copy of its data, which Bullet's mesh shape reads in place.
struct MeshData {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

// The components that hear a collider's contacts and triggers, kept from one step's callbacks
// to the next while no object's components change and the collider keeps its body.
struct ListenerCache {
  static constexpr size_t kCapacity = 4;
  static constexpr uint64_t kNotListed = ~uint64_t{0};
  uint64_t componentChanges = kNotListed;  // GameObject::componentChanges() when listed
  uint32_t count = 0;
  std::array<Component*, kCapacity> listeners{};

  void Forget() { componentChanges = kNotListed; }
};

// The fields every step reads come first: a carried collider's sync, a contact and a callback
// read the first cache line; a lone collider's sync reads the second as well.
struct alignas(64) ColliderRecord {
  Collider* collider = nullptr;
  const GameObject* gameObject = nullptr;  // the collider's, for the whole registration
  BodyRecord* body = nullptr;              // the body it moves with
  uint64_t serial = 0;  // registration number: identity in contact pairs, and their order
  ObjectId colliderId;
  bool part = false;          // its shape is a part of the body's shape
  bool onBodyObject = false;  // a part on its body's own object
  bool shapeDirty = true;     // its fields or its trigger flag changed since it was built
  bool isTrigger = false;     // as built
  bool isMesh = false;
  bool inWorld = false;  // `object` is in the Bullet world
  bool moving = false;   // a lone collider that has moved: kinematic from then on
  int layer = 0;         // as built
  glm::vec3 builtScale{0.f};

  const Transform* transform = nullptr;  // its object's
  Pose pose;                 // of its object, as last synced (not kept while it is carried)
  PhysicsMaterial material;  // the collider's, for the contacts Bullet makes

  mutable ListenerCache listeners;  // the contact callbacks' own
  size_t index = 0;       // place in the world's list
  int childIndex = -1;    // its place in the body's compound shape
  bool warnedMeshOnBody = false;
  glm::vec3 center{0.f};  // the shape's origin in its object's space, scale applied
  std::unique_ptr<btCollisionShape> shape;  // user pointer: this record
  std::unique_ptr<MeshData> mesh;
  // A lone collider's own object (also a trigger or mesh that follows a body); null while the
  // collider is a part of its body's shape.
  PooledBody object;
  ObjectTag tag;
  // A part's placement in its body's space, as last synced.
  btTransform partTransform = btTransform::getIdentity();
};

struct alignas(64) BodyRecord {
  ObjectTag tag;
  Rigidbody* rigidbody = nullptr;
  const GameObject* gameObject = nullptr;  // the body's, for the whole registration
  Transform* transform = nullptr;          // its object's
  PooledBody body;
  std::unique_ptr<btCompoundShape> compound;  // when the parts need one
  bool inWorld = false;
  bool simulated = false;  // has been in the world at least once
  bool shapeDirty = true;
  bool propertiesDirty = true;
  bool kinematic = false;  // as built
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  int layer = 0;          // as built
  float dampingStep = 0;  // the step length the damping was worked out for
  Placement written;      // the transform as the world last read or wrote it
  glm::vec3 preStepVelocity{0.f};

  uint64_t serial = 0;
  size_t index = 0;
  std::vector<ColliderRecord*> parts;  // in compound order
  glm::vec3 movePosition{0.f};
  glm::quat moveRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace detail
}  // namespace engine
