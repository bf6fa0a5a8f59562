#pragma once
// ContactTracker: turns the contact points of one step into enter, stay and exit events of
// collider pairs.
//
// A pair is named by its two colliders' registration serials (lower first) and whether it is a
// trigger pair; events come sorted by that name, so their order does not depend on the order
// in which Bullet keeps its manifolds. A pair starts touching when a point of it is at most
// kTouching apart and keeps touching while Bullet keeps any point of it (up to its breaking
// distance of a few hundredths of a unit): a body resting on the floor does not flicker
// between enter and exit. Nothing here allocates once its lists have grown.

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::detail {

struct ColliderRecord;

struct TrackedPair {
  uint64_t serialA = 0;  // serialA < serialB
  uint64_t serialB = 0;
  ObjectId colliderA;
  ObjectId colliderB;
  // The colliders' records: a pair is forgotten when one of its colliders leaves the world, so
  // these hold until a collider leaves.
  const ColliderRecord* recordA = nullptr;
  const ColliderRecord* recordB = nullptr;
  glm::vec3 relativeVelocity{0.f};  // B's velocity minus A's
  glm::vec3 impulseOnA{0.f};
  float closest = 0;  // the smallest separation among its points
  uint32_t firstContact = 0;
  uint32_t contactCount = 0;
  bool trigger = false;
  bool touching = false;  // after its step (it entered or stayed), until its collider leaves
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
  ContactPhase phase;
  uint32_t pair;  // in this step's pairs, or (an exit) in the last step's
};

class ContactTracker {
 public:
  static constexpr float kTouching = 1e-3f;

  ContactTracker();

  void BeginStep();
  // One contact point between two solid colliders moving at their velocities; `normalOnA`
  // points from b towards a.
  void AddPoint(const ColliderRecord& a, const glm::vec3& velocityA, const ColliderRecord& b,
                const glm::vec3& velocityB, const glm::vec3& point, const glm::vec3& normalOnA, float separation,
                float impulse);
  // One point of a pair with a trigger: only how near it is counts.
  void AddTriggerPoint(const ColliderRecord& a, const ColliderRecord& b, float separation);
  // Sorts this step's pairs, compares them with the last step's and lists the events.
  void EndStep();

  // Valid until the next BeginStep.
  [[nodiscard]] const std::vector<ContactEvent>& events() const { return events_; }
  [[nodiscard]] const TrackedPair& PairOf(const ContactEvent& event) const {
    return event.phase == ContactPhase::Exit ? previous_[event.pair] : current_[event.pair];
  }
  // A's side of the pair's points (normals from B towards A).
  [[nodiscard]] std::span<const ContactPoint> ContactsOf(const TrackedPair& pair) const;

  // A collider left the world: its pairs end without an exit.
  void Forget(uint64_t serial);
  [[nodiscard]] int touchingCount() const;

 private:
  // What the points are sorted by: their pair, then the order Bullet gave them in (the low half
  // of `order`, which also finds the point's own data; the high half is the trigger flag).
  struct PointKey {
    uint64_t serialA;
    uint64_t serialB;
    uint64_t order;
    [[nodiscard]] bool trigger() const { return (order >> 32) != 0; }
    [[nodiscard]] uint32_t sequence() const { return static_cast<uint32_t>(order); }
  };
  struct PointData {
    ContactPoint point;  // normal from B towards A
    float impulse;
    const ColliderRecord* recordA;
    const ColliderRecord* recordB;
    glm::vec3 relativeVelocity;
  };

  PointData& AddKeyedPoint(const ColliderRecord& a, const ColliderRecord& b, bool trigger, bool& swapped);

  std::vector<PointKey> keys_;
  std::vector<PointData> points_;
  // This step's pairs, sorted, and the last step's, whose touching ones this step's are
  // compared with (and whose exits this step reports).
  std::vector<TrackedPair> current_;
  std::vector<TrackedPair> previous_;
  std::vector<ContactPoint> contacts_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine::detail
