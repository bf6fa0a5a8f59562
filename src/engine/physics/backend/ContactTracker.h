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

struct ContactSide {
  uint64_t serial = 0;
  ObjectId collider;
  const ColliderRecord* record = nullptr;
  glm::vec3 velocity{0.f};
};

struct TrackedPair {
  uint64_t serialA = 0;  // serialA < serialB
  uint64_t serialB = 0;
  bool trigger = false;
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
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
  ContactPhase phase;
  uint32_t pair;  // in this step's pairs, or (an exit) in the pairs that ended
};

class ContactTracker {
 public:
  static constexpr float kTouching = 1e-3f;

  ContactTracker();

  void BeginStep();
  // One contact point between two colliders; `normalOnA` points from b towards a.
  void AddPoint(const ContactSide& a, const ContactSide& b, bool trigger, const glm::vec3& point,
                const glm::vec3& normalOnA, float separation, float impulse);
  // Sorts this step's pairs, compares them with the last step's and lists the events.
  void EndStep();

  // Valid until the next BeginStep.
  [[nodiscard]] const std::vector<ContactEvent>& events() const { return events_; }
  [[nodiscard]] const TrackedPair& PairOf(const ContactEvent& event) const {
    return event.phase == ContactPhase::Exit ? ended_[event.pair] : current_[event.pair];
  }
  // A's side of the pair's points (normals from B towards A).
  [[nodiscard]] std::span<const ContactPoint> ContactsOf(const TrackedPair& pair) const;

  // A collider left the world: its pairs end without an exit.
  void Forget(uint64_t serial);
  [[nodiscard]] int touchingCount() const { return static_cast<int>(touching_.size()); }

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
    ObjectId colliderA;
    ObjectId colliderB;
    const ColliderRecord* recordA;
    const ColliderRecord* recordB;
    glm::vec3 relativeVelocity;
  };

  std::vector<PointKey> keys_;
  std::vector<PointData> points_;
  std::vector<TrackedPair> current_;
  std::vector<TrackedPair> touching_;  // sorted, the pairs touching after the last step
  std::vector<TrackedPair> next_;
  std::vector<TrackedPair> ended_;  // the pairs whose exit this step reports
  std::vector<ContactPoint> contacts_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine::detail
