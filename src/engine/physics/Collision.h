#pragma once
// What a component's OnCollisionEnter/Stay/Exit receives. The physics world collects contacts
// during its step and hands them out after it; a Collision and its contact list are valid
// during the call only (copy what you keep, and keep Refs, not the pointers).
//
// Everything is seen from the receiving side: `collider` is the other collider, normals point
// from the other collider towards this one, and `relativeVelocity` is the other's velocity
// minus this one's.

#include <glm/vec3.hpp>

#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.f};   // world position, midway between the two surfaces
  glm::vec3 normal{0.f};  // unit length, from the other collider towards this one
  float separation = 0;   // distance between the surfaces; negative while they overlap
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Collider* thisCollider = nullptr;  // the receiving side's collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a collider without one
  // Other minus this, in units per second, as the two moved into the step that found the
  // contact (before the contact pushed them apart).
  glm::vec3 relativeVelocity{0.f};
  // The push this side received in the step, in mass units times units per second; zero for
  // an exit.
  glm::vec3 impulse{0.f};
  std::span<const ContactPoint> contacts;  // empty for an exit

  // The other collider's object and transform.
  [[nodiscard]] GameObject& gameObject() const;
  [[nodiscard]] Transform& transform() const;
};

}  // namespace engine
