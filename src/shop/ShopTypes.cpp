/*
 * Hands the registry one component, the shop module, and four asset classes; a further class that
 * the engine is to know by name needs its own line here.
 */
#include "shop/ShopTypes.h"

#include "engine/data/TypeRegistry.h"
#include "shop/CustomizationMaterial.h"
#include "shop/CustomizationSceneObject.h"
#include "shop/CustomizationTexture.h"
#include "shop/ShopConfiguration.h"
#include "shop/ShopModule.h"

namespace nalo {

void RegisterShopTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<ShopModule>();
  registry.AddAsset<ShopConfiguration>();
  registry.AddAsset<CustomizationSceneObject>();
  registry.AddAsset<CustomizationMaterial>();
  registry.AddAsset<CustomizationTexture>();
}

}  // namespace nalo
