#pragma once
// Physics: the queries and settings of the running engine's physics world, as static calls.
// With no physics world (an engine-less test of the scene core), queries find nothing and
// settings are ignored.
//
// Queries see the scene as it is when they are asked: by default they first bring the world up
// to date with transforms moved and colliders changed since the last step (SetAutoSyncTransforms
// turns that off for code that casts many rays in a frame and calls SyncTransforms itself).

#include "engine/physics/LayerMask.h"

#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query hits trigger colliders.
enum class TriggerQuery { Ignore, Collide };

// One hit of a ray. The pointers are valid until the end of the frame; keep Refs beyond it.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with; null when none
  glm::vec3 point{0.f};            // world position where the ray met the surface
  glm::vec3 normal{0.f};           // the surface's outward normal there, unit length
  float distance = 0;              // from the ray's origin, in units

  [[nodiscard]] GameObject& gameObject() const;  // the collider's object
  [[nodiscard]] Transform& transform() const;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Rays are cut at this length, so that an endless ray stays a finite one for the solver.
  static constexpr float kLongestRay = 1.0e6f;

  // Units per second squared; (0, -9.81, 0) by default.
  [[nodiscard]] static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);

  // The closest hit of a ray from `origin` along `direction` (any length but zero) up to
  // `maxDistance`, against colliders whose object's layer is in `layers`. A ray that starts
  // inside a collider does not hit that collider.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, LayerMask layers = LayerMask::All(),
                      TriggerQuery triggers = TriggerQuery::Ignore);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      LayerMask layers = LayerMask::All(), TriggerQuery triggers = TriggerQuery::Ignore);
  // Every hit, nearest first; replaces the contents of `hits` and returns their count.
  static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance = kInfinity, LayerMask layers = LayerMask::All(),
                        TriggerQuery triggers = TriggerQuery::Ignore);

  // The collision matrix: whether objects on two layers (0..31) touch at all. Every pair of
  // layers collides until told otherwise. A layer out of range is refused with a log line.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Brings the world up to date with the scene now, ahead of the next step.
  static void SyncTransforms();
  [[nodiscard]] static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);
};

}  // namespace engine
