#pragma once

namespace engine {
class TypeRegistry;
}

namespace nalo {

// Makes the shop's component and asset classes known to the engine by name.
void RegisterShopTypes(engine::TypeRegistry& registry);

}  // namespace nalo
