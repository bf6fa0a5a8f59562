#pragma once
// The physics classes that scene and prefab files may name: Rigidbody, BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider.

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
