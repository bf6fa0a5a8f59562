#include "shop/ShopTypes.h"

#include "engine/data/TypeRegistry.h"
#include "shop/ShopConfiguration.h"
#include "shop/ShopModule.h"

namespace nalo {

void RegisterShopTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<ShopModule>();
  registry.AddAsset<ShopConfiguration>();
}

}  // namespace nalo
