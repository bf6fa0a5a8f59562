#pragma once
// ShopItem and ShopTab: the shop menu's item card and tab button, components of the two
// templates that ShopMenu copies (one card per item of the shown tab, one button per tab).
//
// A card shows the item's icon; a locked one tints the icon and shows the lock and, where the
// tab sells items by price, the coin and the price (coloured by whether the coins reach it);
// the worn item shows "EQUIPPED".

#include <memory>
#include <string_view>

#include "engine/data/Describe.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shop/CustomizationItem.h"

namespace engine {
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace engine

namespace nalo {

class ShopItem : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ShopItem";
  static void Describe(engine::FieldTable& f);

  // Shows the item as unlocked (white icon, no lock, no price) or locked (the icon tinted
  // `lockedColor`, the lock, and with `showPrice` the coin and the price).
  void Initialize(CustomizationItemPtr customizationItem, bool isUnlocked, bool showPrice,
                  const engine::Color& lockedColor);
  void SetEquipped(bool equipped);
  // Colours a shown price by whether the coins reach it.
  void SetAffordable(bool affordable);

  [[nodiscard]] const CustomizationItemPtr& CustomizationItem() const { return customizationItem; }
  [[nodiscard]] bool IsUnlocked() const { return isUnlocked; }
  [[nodiscard]] bool IsEquippedShown() const;
  [[nodiscard]] bool IsLockShown() const;
  [[nodiscard]] std::string_view PriceShown() const;
  [[nodiscard]] engine::Button* Button() const;

 private:
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<engine::GameObject> coinIcon;
  engine::Ref<engine::GameObject> equippedMark;  // "EQUIPPED" over the worn item
  engine::Color affordablePriceColor{1.f, 0.89f, 0.54f, 1.f};
  engine::Color unaffordablePriceColor{1.f, 0.48f, 0.42f, 1.f};
  CustomizationItemPtr customizationItem;
  bool isUnlocked = false;
};

class ShopTab : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ShopTab";
  static void Describe(engine::FieldTable& f);

  [[nodiscard]] engine::UiImage* Icon() const { return m_icon.Get(); }
  [[nodiscard]] engine::UiImage* Background() const { return m_background.Get(); }
  [[nodiscard]] engine::Button* Button() const { return m_button.Get(); }

 private:
  engine::Ref<engine::UiImage> m_icon;
  engine::Ref<engine::UiImage> m_background;
  engine::Ref<engine::Button> m_button;
};

}  // namespace nalo
