#pragma once

namespace engine {
class TypeRegistry;
}

namespace nalo {

// Makes the input layer's components known by name to scenes and prefabs.
void RegisterInputTypes(engine::TypeRegistry& registry);

}  // namespace nalo
