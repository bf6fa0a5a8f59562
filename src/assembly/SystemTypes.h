#pragma once

namespace engine {
class TypeRegistry;
}

namespace nalo {

// Makes every component and asset class of the system known to the engine by name, so that
// scenes, prefabs and resources can name them.
void RegisterSystemTypes(engine::TypeRegistry& registry);

}  // namespace nalo
