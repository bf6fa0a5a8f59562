/*
 * Makes the body and the collider components known to a type registry.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// A further component type needs its own AddComponent call here before the registry can know it.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.AddComponent<Rigidbody>();
  registry.AddComponent<BoxCollider>();
  registry.AddComponent<SphereCollider>();
  registry.AddComponent<CapsuleCollider>();
  registry.AddComponent<MeshCollider>();
}

}  // namespace engine
