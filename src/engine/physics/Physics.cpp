/*
 * Forwards static physics calls to the one current PhysicsWorld, and gives hits and contacts their
 * shortcuts to the collider's object and transform. The world is looked up anew on each call, so
 * no pointer to it is kept here. Without a world, queries report no hit and settings have nothing
 * to act on; only the auto-sync flag is still remembered, in a file-level variable.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Needs a filled hit: `collider` starts as null and is dereferenced unchecked.
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }
GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

namespace {

// Settings asked for with no physics world running are kept here and handed to nobody: there
// is nothing for them to change.
bool autoSyncWithoutWorld = true;

}  // namespace

glm::vec3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::TryCurrent();
  return world != nullptr ? world->gravity() : glm::vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const glm::vec3& gravity) {
  if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->SetGravity(gravity);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layers, TriggerQuery triggers) {
  PhysicsWorld* world = PhysicsWorld::TryCurrent();
  // A miss leaves `hit` untouched, since the world writes it only after finding something.
  return world != nullptr && world->Raycast(origin, direction, &hit, maxDistance, layers, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layers,
                      TriggerQuery triggers) {
  PhysicsWorld* world = PhysicsWorld::TryCurrent();
  // The null hit asks for a plain yes or no.
  return world != nullptr && world->Raycast(origin, direction, nullptr, maxDistance, layers, triggers);
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, LayerMask layers, TriggerQuery triggers) {
  // Cleared before the lookup, so that hits of an earlier query don't survive when there is no
  // world.
  hits.clear();
  PhysicsWorld* world = PhysicsWorld::TryCurrent();
  return world != nullptr ? world->RaycastAll(origin, direction, hits, maxDistance, layers, triggers) : 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world stores whether layers collide, the opposite of `ignore`, hence the negation.
  if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* world = PhysicsWorld::TryCurrent();
  return world != nullptr && !world->LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->SyncTransforms();
}

bool Physics::autoSyncTransforms() {
  PhysicsWorld* world = PhysicsWorld::TryCurrent();
  // A world starts with its own flag: false set beforehand is not carried over, and this then
  // reads true.
  return world != nullptr ? world->autoSyncTransforms() : autoSyncWithoutWorld;
}

void Physics::SetAutoSyncTransforms(bool sync) {
  if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) {
    world->SetAutoSyncTransforms(sync);
  } else {
    autoSyncWithoutWorld = sync;
  }
}

}  // namespace engine
