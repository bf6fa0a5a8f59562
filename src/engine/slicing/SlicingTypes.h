#pragma once
// The slicing classes that scene and prefab files may name: Sliceable.

namespace engine {

class TypeRegistry;

void RegisterSlicingTypes(TypeRegistry& registry);

}  // namespace engine
