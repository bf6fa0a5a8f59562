#pragma once
// CannonCustomization: puts the shop's worn items on the cannon. It listens to the shop's
// OnCustomizationChanged (raised by the shop menu's previews and when it closes) and applies
// each active item by its category through the item's own applicator: a skin material on the
// body and head, a hat object on the head, a texture on the shield. It applies the worn items
// once at its start too, so every level starts with them on.
//
// On the cannon prefab's root:
//   {"type": "CannonCustomization", "fields": {"skinRenderers": [{"ref": "body"}, {"ref": "head"}],
//     "hatParent": {"ref": "head"}, "shieldRenderer": {"ref": "shield"},
//     "skinCategory": "Skins", "hatCategory": "Hats", "shieldCategory": "Shields"}}

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shop/CustomizationItem.h"

namespace nalo {

class CannonCustomization : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "CannonCustomization";
  static void Describe(engine::FieldTable& f);

  // Puts every item of the list on, by category; items of other categories are left alone.
  void Apply(const std::vector<CustomizationItemPtr>& items);

  // The hat now worn (null when none), for tests.
  [[nodiscard]] engine::GameObject* Hat() const { return hat.Get(); }

  std::vector<engine::Ref<engine::Renderer>> skinRenderers;
  engine::Ref<engine::Transform> hatParent;
  engine::Ref<engine::Renderer> shieldRenderer;
  std::string skinCategory = "Skins";
  std::string hatCategory = "Hats";
  std::string shieldCategory = "Shields";

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void WearHat(const CustomizationItemPtr& item);

  engine::Ref<engine::GameObject> hat;
  CustomizationItemPtr hatItem;  // the item `hat` was made from
  uint64_t changedToken = 0;
};

}  // namespace nalo
