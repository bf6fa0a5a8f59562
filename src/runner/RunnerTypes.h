#pragma once

namespace engine {
class TypeRegistry;
}

namespace nalo {

// Makes the runner levels' components, assets and meshes known by name.
void RegisterRunnerTypes(engine::TypeRegistry& registry);

}  // namespace nalo
