#pragma once

namespace engine {
class TypeRegistry;
}

namespace nalo {

// Makes the gameplay kit's components and assets known by name to scenes and prefabs.
void RegisterKitTypes(engine::TypeRegistry& registry);

}  // namespace nalo
