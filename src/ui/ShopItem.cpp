/*
 * Fills one shop card from an item and its lock state, and binds the widgets of cards and tabs.
 * Initialize sets the whole card apart from the price colour; SetEquipped and SetAffordable then
 * adjust it, and the Shown methods read the state back from the widgets themselves.
 */
#include "ui/ShopItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"

namespace nalo {

void ShopItem::Describe(engine::FieldTable& f) {
  f.Add("icon", &ShopItem::icon)
      .Add("priceText", &ShopItem::priceText)
      .Add("lockIcon", &ShopItem::lockIcon)
      .Add("coinIcon", &ShopItem::coinIcon)
      .Add("equippedMark", &ShopItem::equippedMark)
      .Add("affordablePriceColor", &ShopItem::affordablePriceColor)
      .Add("unaffordablePriceColor", &ShopItem::unaffordablePriceColor);
}

void ShopTab::Describe(engine::FieldTable& f) {
  f.Add("m_icon", &ShopTab::m_icon).Add("m_background", &ShopTab::m_background).Add("m_button", &ShopTab::m_button);
}

void ShopItem::Initialize(CustomizationItemPtr item, bool unlocked, bool showPrice, const engine::Color& lockedColor) {
  // The parameter is empty after the move, so the code below reads the member. A null item is
  // allowed and leaves the card without icon or price.
  customizationItem = std::move(item);
  isUnlocked = unlocked;
  if (engine::UiImage* image = icon.Get()) {
    image->sprite = customizationItem ? customizationItem->Icon() : nullptr;
    image->SetColor(unlocked ? engine::Color::White() : lockedColor);
  }
  if (engine::GameObject* lock = lockIcon.Get()) lock->SetActive(!unlocked);
  // The coin and the price appear together: a locked item in a tab without prices shows the lock
  // alone.
  const bool priced = !unlocked && showPrice && customizationItem;
  if (engine::GameObject* coin = coinIcon.Get()) coin->SetActive(priced);
  if (engine::Label* price = priceText.Get()) {
    if (priced) {
      price->SetNumber("", customizationItem->Price());
    } else {
      price->SetText("");
    }
  }
  // Clears the mark, so a caller that wants the card shown as worn must call SetEquipped after
  // Initialize.
  SetEquipped(false);
}

void ShopItem::SetEquipped(bool equipped) {
  if (engine::GameObject* mark = equippedMark.Get()) mark->SetActive(equipped);
}

void ShopItem::SetAffordable(bool affordable) {
  if (engine::Label* price = priceText.Get()) price->SetColor(affordable ? affordablePriceColor : unaffordablePriceColor);
}

bool ShopItem::IsEquippedShown() const { return equippedMark && equippedMark->activeSelf(); }
bool ShopItem::IsLockShown() const { return lockIcon && lockIcon->activeSelf(); }
std::string_view ShopItem::PriceShown() const { return priceText ? std::string_view(priceText->text()) : std::string_view(); }
// Looks for a button on the card's own object, whereas a tab keeps its button in a described
// field.
engine::Button* ShopItem::Button() const { return GetComponent<engine::Button>(); }

}  // namespace nalo
