/*
 * Dresses the cannon from a list of shop items, once at start and again on each change the shop
 * announces. Each item is matched by category and then by its concrete type, so one of the wrong
 * type changes no skin or shield. A category absent from the list keeps what it wears.
 */
#include "game/CannonCustomization.h"

#include "core/NaloTemplate.h"
#include "engine/scene/World.h"
#include "shop/CustomizationMaterial.h"
#include "shop/CustomizationSceneObject.h"
#include "shop/CustomizationTexture.h"
#include "shop/ShopModule.h"

namespace nalo {

void CannonCustomization::Describe(engine::FieldTable& f) {
  f.Add("skinRenderers", &CannonCustomization::skinRenderers)
      .Add("hatParent", &CannonCustomization::hatParent)
      .Add("shieldRenderer", &CannonCustomization::shieldRenderer)
      .Add("skinCategory", &CannonCustomization::skinCategory)
      .Add("hatCategory", &CannonCustomization::hatCategory)
      .Add("shieldCategory", &CannonCustomization::shieldCategory);
}

void CannonCustomization::OnStart() {
  ShopModule* shop = NaloTemplate::Shop();
  if (shop == nullptr) return;
  // The callback holds a Ref instead of a bare pointer, so it can test whether this component
  // still exists before using it.
  const engine::Ref<CannonCustomization> self(this);
  changedToken = shop->OnCustomizationChanged.Add([self](const std::vector<CustomizationItemPtr>& items) {
    if (self) self->Apply(items);
  });
  Apply(shop->GetActiveCustomizations());
}

void CannonCustomization::OnDestroy() {
  // A token of 0 means OnStart found no shop and never subscribed, so there is nothing to remove.
  if (ShopModule* shop = NaloTemplate::Shop(); shop != nullptr && changedToken != 0) {
    shop->OnCustomizationChanged.Remove(changedToken);
  }
}

void CannonCustomization::Apply(const std::vector<CustomizationItemPtr>& items) {
  for (const CustomizationItemPtr& item : items) {
    if (!item) continue;
    if (item->Category() == skinCategory) {
      if (const auto* skin = dynamic_cast<const CustomizationMaterial*>(item.get())) {
        for (const auto& renderer : skinRenderers) {
          if (renderer) skin->ApplyTo(*renderer);
        }
      }
    } else if (item->Category() == hatCategory) {
      WearHat(item);
    } else if (item->Category() == shieldCategory) {
      const auto* look = dynamic_cast<const CustomizationTexture*>(item.get());
      if (look != nullptr && shieldRenderer) look->ApplyTo(*shieldRenderer);
    }
  }
}

void CannonCustomization::WearHat(const CustomizationItemPtr& item) {
  // Applying the same item again keeps the living hat instead of rebuilding it. If that hat's
  // object is gone, the test fails and a new one is made.
  if (item == hatItem && (hat || !item)) return;
  if (engine::GameObject* old = hat.Get()) engine::World::Current().Destroy(*old);
  // Cleared at once, so that no old hat is reported when the new item yields no object.
  hat.Reset();
  hatItem = item;
  const auto* hatObject = dynamic_cast<const CustomizationSceneObject*>(item.get());
  if (hatObject == nullptr || !hatParent) return;
  if (engine::Transform* made = hatObject->Instantiate(*hatParent)) hat.Reset(&made->gameObject());
}

}  // namespace nalo
