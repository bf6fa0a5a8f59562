#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/backend/Simulation.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookGuard.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <type_traits>

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

// An object's components that may hear a pair's callbacks: all but the Transform (always the
// first, and without hooks) and the pair's own collider and body (which hear none).
void AddListeners(const GameObject& object, const Collider* collider, const Rigidbody* body,
                  std::vector<Component*>& out) {
  const auto components = object.components();
  for (size_t i = 1; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c != collider && c != body) out.push_back(c);
  }
}

// What a pair's callbacks need of one side, read from its record.
struct PairSide {
  Collider* collider = nullptr;
  const GameObject* object = nullptr;      // the collider's
  Rigidbody* body = nullptr;               // the body it moves with; null when none
  const GameObject* bodyObject = nullptr;  // the body's
};

PairSide SideOf(const detail::ColliderRecord& record) {
  const detail::BodyRecord* body = record.body;
  return {record.collider, record.gameObject, body != nullptr ? body->rigidbody : nullptr,
          body != nullptr ? body->gameObject : nullptr};
}

// The listeners of a pair's side: its collider's own object's, then those of the object of the
// body it moves with. The record keeps them while no object's components change.
void ListListeners(const detail::ColliderRecord& record, std::vector<Component*>& out) {
  out.clear();
  detail::ListenerCache& cache = record.listeners;
  const uint64_t changes = GameObject::componentChanges();
  if (cache.componentChanges == changes) {
    out.assign(cache.listeners.begin(), cache.listeners.begin() + cache.count);
    return;
  }
  const PairSide self = SideOf(record);
  AddListeners(*self.object, self.collider, self.body, out);
  if (self.body != nullptr && self.bodyObject != self.object) AddListeners(*self.bodyObject, self.collider, self.body, out);
  if (out.size() > cache.listeners.size()) return;  // too many to keep: listed afresh each time
  std::copy(out.begin(), out.end(), cache.listeners.begin());
  cache.count = static_cast<uint32_t>(out.size());
  cache.componentChanges = changes;
}

// The callbacks spend most of their time waiting for their receivers and their objects, which
// lie apart on the heap. The dispatch asks for the records of the pair some events ahead, and for
// the receivers those records list (with their object) half as far ahead, by when the records
// have come. The helpers are inlined: a call that only prefetches would be dropped as having no
// effect.
constexpr size_t kAskForRecordsAhead = 8;
constexpr size_t kAskForReceiversAhead = 4;

[[gnu::always_inline]] inline void AskForReceivers(const detail::ColliderRecord& record) {
  const detail::ListenerCache& cache = record.listeners;
  if (cache.componentChanges != GameObject::componentChanges() || cache.count == 0) return;
  for (uint32_t i = 0; i < cache.count; ++i) {
    const auto* receiver = reinterpret_cast<const char*>(cache.listeners[i]);
    __builtin_prefetch(receiver);
    __builtin_prefetch(receiver + 64);
  }
  const auto* object = reinterpret_cast<const char*>(record.gameObject);
  for (size_t offset = 0; offset < sizeof(GameObject); offset += 64) __builtin_prefetch(object + offset);
}

[[gnu::always_inline]] inline void AskAhead(const detail::ContactTracker& tracker,
                                            std::span<const detail::ContactEvent> events, size_t at) {
  if (at + kAskForRecordsAhead < events.size()) {
    const detail::TrackedPair& pair = tracker.PairOf(events[at + kAskForRecordsAhead]);
    __builtin_prefetch(&pair.recordA->listeners);
    __builtin_prefetch(&pair.recordB->listeners);
  }
  if (at + kAskForReceiversAhead < events.size()) {
    const detail::TrackedPair& pair = tracker.PairOf(events[at + kAskForReceiversAhead]);
    AskForReceivers(*pair.recordA);
    AskForReceivers(*pair.recordB);
  }
}

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < 32) return true;
  Log::Error("Layer {} is outside 0..31; the collision matrix stays as it is.", layer);
  return false;
}

}  // namespace

// True when the class, or a class between it and Component, declares a contact or trigger hook.
template <class T>
constexpr bool PhysicsWorld::HearsContacts() {
  using CollisionHook = void (Component::*)(const Collision&);
  using TriggerHook = void (Component::*)(Collider&);
  return !std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
         !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
         !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook> ||
         !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
         !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
         !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>;
}

struct PhysicsWorld::Impl {
  detail::Simulation simulation;
  std::vector<Component*> receivers;        // scratch: the components one callback goes to
  std::vector<ContactPoint> flipped;        // scratch: the second side's view of the contacts
  std::vector<RaycastHit> hits;             // scratch of Raycast
  uint64_t departures = 0;                  // colliders that have left the world
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  static_assert(!HearsContacts<Rigidbody>() && !HearsContacts<BoxCollider>() && !HearsContacts<SphereCollider>() &&
                    !HearsContacts<CapsuleCollider>() && !HearsContacts<MeshCollider>(),
                "contact callbacks leave out the pair's own collider and body: they must hear none");
  assert(current == nullptr && "only one PhysicsWorld exists at a time");
  current = this;
  impl_->receivers.reserve(64);
  impl_->flipped.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (they should not) must not point into it.
  for (const auto& record : impl_->simulation.colliders()) record->collider->record_ = nullptr;
  for (const auto& record : impl_->simulation.bodies()) record->rigidbody->record_ = nullptr;
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::TryCurrent() { return current; }

PhysicsWorld& PhysicsWorld::Current() {
  assert(current != nullptr && "no PhysicsWorld exists");
  return *current;
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.record_ != nullptr) return;
  collider.record_ = impl_->simulation.AddCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.record_ == nullptr) return;
  ++impl_->departures;
  impl_->simulation.RemoveCollider(collider.record_);
  collider.record_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.record_ != nullptr) return;
  body.record_ = impl_->simulation.AddBody(body);
  if (body.record_ != nullptr) {
    body.record_->body->setLinearVelocity(btVector3(body.velocity_.x, body.velocity_.y, body.velocity_.z));
    const glm::vec3 w = glm::radians(body.angularVelocity_);
    body.record_->body->setAngularVelocity(btVector3(w.x, w.y, w.z));
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.record_ == nullptr) return;
  body.velocity_ = body.velocity();
  body.angularVelocity_ = body.angularVelocity();
  impl_->simulation.RemoveBody(body.record_);
  body.record_ = nullptr;
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float seconds) {
  impl_->simulation.Sync(seconds);
  impl_->simulation.Step(seconds);
  DispatchContacts();
}

void PhysicsWorld::SyncTransforms() {
  impl_->simulation.Sync(Time::fixedDeltaTime());
  impl_->simulation.UpdateBounds();
}

// Whether a collider's side of a pair is still in the world under the registration the pair
// was found with (a callback may have disabled, destroyed or re-enabled it).
Collider* PhysicsWorld::LiveCollider(ObjectId id, uint64_t serial) {
  auto* collider = static_cast<Collider*>(ObjectTable::Resolve(id));
  return collider != nullptr && collider->record_ != nullptr && collider->record_->serial == serial ? collider : nullptr;
}

void PhysicsWorld::DispatchContacts() {
  const detail::ContactTracker& tracker = impl_->simulation.tracker();
  std::vector<Component*>& receivers = impl_->receivers;

  // Only a collider leaving the world can end a side of a pair: while none has left since the
  // last look, both sides still stand, and so do the records the pair was found with.
  const uint64_t departuresAtStart = impl_->departures;
  const std::span<const detail::ContactEvent> events = tracker.events();
  for (size_t e = 0; e < events.size(); ++e) {
    // Asked for only while the records the pairs name still stand.
    if (impl_->departures == departuresAtStart) AskAhead(tracker, events, e);
    const detail::ContactEvent& event = events[e];
    const detail::TrackedPair& pair = tracker.PairOf(event);
    const detail::ColliderRecord* records[2] = {pair.recordA, pair.recordB};
    if (impl_->departures != departuresAtStart) {
      const Collider* a = LiveCollider(pair.colliderA, pair.serialA);
      const Collider* b = LiveCollider(pair.colliderB, pair.serialB);
      if (a == nullptr || b == nullptr) continue;
      records[0] = a->record_;
      records[1] = b->record_;
    }
    uint64_t departuresSeen = impl_->departures;
    auto bothLive = [&] {
      if (impl_->departures == departuresSeen) return true;
      departuresSeen = impl_->departures;
      return LiveCollider(pair.colliderA, pair.serialA) != nullptr && LiveCollider(pair.colliderB, pair.serialB) != nullptr;
    };

    for (int side = 0; side < 2; ++side) {
      const bool first = side == 0;
      if (!first && !bothLive()) break;
      ListListeners(*records[side], receivers);
      if (receivers.empty()) continue;
      // Read when the side's turn comes: the other side's callbacks may have changed its body.
      const PairSide self = SideOf(*records[side]);
      const PairSide other = SideOf(*records[1 - side]);
      Collision collision;
      if (!pair.trigger) {
        collision.collider = other.collider;
        collision.thisCollider = self.collider;
        collision.rigidbody = other.body;
        collision.relativeVelocity = first ? pair.relativeVelocity : -pair.relativeVelocity;
        collision.impulse = first ? pair.impulseOnA : -pair.impulseOnA;
        std::span<const ContactPoint> contacts = tracker.ContactsOf(pair);
        if (!first) {
          impl_->flipped.assign(contacts.begin(), contacts.end());
          for (ContactPoint& p : impl_->flipped) p.normal = -p.normal;
          contacts = impl_->flipped;
        }
        collision.contacts = contacts;
      }

      for (size_t i = 0; i < receivers.size(); ++i) {
        // Components of freed objects stay in memory until the frame's end; their handles say
        // whether they are gone.
        Component* receiver = receivers[i];
        if (receiver->isRetired() || !receiver->isActiveAndEnabled()) continue;
        if (!bothLive()) break;
        GuardHook(*receiver, [&] {
          switch (event.phase) {
            case detail::ContactPhase::Enter:
              pair.trigger ? ComponentHooks::TriggerEnter(*receiver, *other.collider)
                           : ComponentHooks::CollisionEnter(*receiver, collision);
              break;
            case detail::ContactPhase::Stay:
              pair.trigger ? ComponentHooks::TriggerStay(*receiver, *other.collider)
                           : ComponentHooks::CollisionStay(*receiver, collision);
              break;
            case detail::ContactPhase::Exit:
              pair.trigger ? ComponentHooks::TriggerExit(*receiver, *other.collider)
                           : ComponentHooks::CollisionExit(*receiver, collision);
              break;
          }
        });
      }
    }
  }
}

// ---- queries and settings ---------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           LayerMask layers, TriggerQuery triggers) {
  if (autoSync_) SyncTransforms();
  std::vector<RaycastHit>& hits = impl_->hits;
  impl_->simulation.Raycast(origin, direction, maxDistance, layers, triggers, false, hits);
  if (hits.empty()) return false;
  if (hit != nullptr) *hit = hits.front();
  return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, LayerMask layers, TriggerQuery triggers) {
  if (autoSync_) SyncTransforms();
  impl_->simulation.Raycast(origin, direction, maxDistance, layers, triggers, true, hits);
  return static_cast<int>(hits.size());
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->simulation.gravity(); }
void PhysicsWorld::SetGravity(const glm::vec3& gravity) { impl_->simulation.SetGravity(gravity); }

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  impl_->simulation.SetLayersCollide(layerA, layerB, collide);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return impl_->simulation.LayersCollide(layerA, layerB);
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->simulation.colliders().size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->simulation.bodies().size()); }
int PhysicsWorld::touchingPairCount() const { return impl_->simulation.tracker().touchingCount(); }

}  // namespace engine
