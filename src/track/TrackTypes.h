#pragma once
// The track generation classes that scene, prefab and asset files may name.

namespace engine {
class TypeRegistry;
}

namespace nalo {

void RegisterTrackTypes(engine::TypeRegistry& registry);

}  // namespace nalo
