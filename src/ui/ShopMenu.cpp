/*
 * Shows the shop module's data as tabs and item cards, and turns clicks back into module calls.
 * Register links the menu to the module and builds the tabs; opening the shop then runs
 * OnTabClicked, which fills the cells, and OnShopItemClicked, which sets the selection, highlight
 * and buy buttons. BuyItem pays and unlocks, then either equips at once or starts the hopping
 * highlight. shopItems only grows, and shopItemCount says how many of its leading cells the
 * current tab uses. While the randomUnlockRoutine handle is running, tab clicks, card clicks and
 * purchases return early.
 */
#include "ui/ShopMenu.h"

#include <algorithm>

#include "core/NaloTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "shop/ShopModule.h"
#include "ui/ElementObject.h"
#include "ui/UIButtons.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

using Click = AudioModule::ButtonState;

void PlayClick(Click state) {
  if (AudioModule* audio = NaloTemplate::Audio()) audio->PlayButtonClickAudio(state);
}

// Accepts null, so callers can pass a widget reference that was left unset and nothing happens.
void SetActive(engine::Component* widget, bool active) {
  if (widget != nullptr) widget->gameObject().SetActive(active);
}

}  // namespace

// Lists the stored fields and leaves the run-time state out. The strings are independent of the
// member names, so renaming a member must not change its string, or existing prefab data would no
// longer match.
void ShopMenu::Describe(engine::FieldTable& f) {
  f.Add("shopTabTemplate", &ShopMenu::shopTabTemplate)
      .Add("shopItemTemplate", &ShopMenu::shopItemTemplate)
      .Add("background", &ShopMenu::background)
      .Add("itemsScrollView", &ShopMenu::itemsScrollView)
      .Add("tabsHolder", &ShopMenu::tabsHolder)
      .Add("itemsHolder", &ShopMenu::itemsHolder)
      .Add("closeButton", &ShopMenu::closeButton)
      .Add("buyButton", &ShopMenu::buyButton)
      .Add("watchVideoAdButton", &ShopMenu::watchVideoAdButton)
      .Add("watchVideoAdForCoinsButton", &ShopMenu::watchVideoAdForCoinsButton)
      .Add("watchVideoAdForCoinsButtonText", &ShopMenu::watchVideoAdForCoinsButtonText)
      .Add("coinsText", &ShopMenu::coinsText)
      .Add("buyButtonLabelText", &ShopMenu::buyButtonLabelText)
      .Add("buyButtonPriceText", &ShopMenu::buyButtonPriceText)
      .Add("selectedItemHighlight", &ShopMenu::selectedItemHighlight)
      .Add("tabActiveSprite", &ShopMenu::tabActiveSprite)
      .Add("tabInactiveSprite", &ShopMenu::tabInactiveSprite)
      .Add("lockedItemColor", &ShopMenu::lockedItemColor)
      .Add("randomUnlockSwapCurve", &ShopMenu::randomUnlockSwapCurve)
      .Add("rankProgressRoot", &ShopMenu::rankProgressRoot)
      .Add("rankIcon", &ShopMenu::rankIcon)
      .Add("rankText", &ShopMenu::rankText)
      .Add("nextRankProgress", &ShopMenu::nextRankProgress)
      .Add("rankUpAnim", &ShopMenu::rankUpAnim)
      .Add("shopCanvasGroup", &ShopMenu::shopCanvasGroup);
}

ShopMenu* ShopMenu::TryCurrent() {
  const engine::GameObject* object = ElementObject(UIElementType::ShopMenu);
  return object != nullptr ? object->GetComponent<ShopMenu>() : nullptr;
}

// Wires the buttons once, then tries to register. Each callback carries a Ref to this component
// beside the raw pointer and tests it first, so a click that arrives after the menu is gone does
// nothing.
void ShopMenu::OnCreate() {
  if (engine::Button* buy = buyButton.Get()) {
    auto* group = buy->GetComponent<engine::CanvasGroup>();
    // SetBuyButtonPrice dims the button through this group, so one is added when the button has
    // none.
    buyButtonCanvasGroup.Reset(group != nullptr ? group : buy->gameObject().AddComponent<engine::CanvasGroup>());
  }
  const engine::Ref<engine::Component> self(this);
  buttons::OnClick(buyButton, self, *this, &ShopMenu::OnBuyButtonClicked);
  buttons::OnClick(closeButton, self, *this, &ShopMenu::OnCloseButtonClicked);
  for (const engine::Ref<engine::Button>* video : {&watchVideoAdButton, &watchVideoAdForCoinsButton}) {
    if (engine::Button* b = video->Get()) {
      // The captured pointer is the address of a member of this menu, not of a loop temporary, so
      // it is valid exactly as long as the menu is; the self test has to come before it is
      // dereferenced.
      b->onClick.Add([self, this, video] {
        if (self) OnVideoButtonClicked(*video);
      });
    }
  }
  // Whether each video button starts out active decides if it is used at all. This must be read
  // here, before ShowUnlockVideoButton and OnShopOpened begin to toggle the same flag.
  useNormalVideoAdButton = watchVideoAdButton && watchVideoAdButton->gameObject().activeSelf();
  useVideoAdForCoinsButton = watchVideoAdForCoinsButton && watchVideoAdForCoinsButton->gameObject().activeSelf();
  Register();
}

void ShopMenu::OnStart() {
  Register();
  const AdsModule* ads = NaloTemplate::Ads();
  rewardedAdsEnabled = ads != nullptr && AdsModule::AdsEnabled();
}

// Takes the menu out of the module, which would otherwise keep a pointer to a destroyed view.
void ShopMenu::OnDestroy() {
  if (ShopModule* module = shop.Get()) module->SetMenuView(nullptr);
}

// Runs from both OnCreate and OnStart: if the module does not exist yet at creation, the second
// call picks it up. Once shop is set, further calls do nothing. A configuration that was already
// in place is applied at once, since its own notification may have come before this view was
// attached.
void ShopMenu::Register() {
  if (shop) return;
  ShopModule* module = NaloTemplate::Shop();
  if (module == nullptr) return;
  shop.Reset(module);
  module->SetMenuView(this);
  if (module->Configuration()) OnConfigurationSet(*module->Configuration());
}

engine::Button* ShopMenu::BuyButton() const { return buyButton.Get(); }
float ShopMenu::RankFill() const { return nextRankProgress ? nextRankProgress->fillAmount : 0.f; }

// Replaces the tab buttons with one per configured tab. The old ones are destroyed first, so a
// second configuration does not leave stale buttons with outdated indices.
void ShopMenu::OnConfigurationSet(ShopConfiguration& configuration) {
  for (ShopTab* tab : shopTabs) engine::World::Current().Destroy(tab->gameObject());
  shopTabs.clear();
  const auto& tabs = configuration.Tabs();
  const int n = static_cast<int>(tabs.size());
  if (shopTabTemplate && tabsHolder) {
    const engine::Ref<engine::Component> self(this);
    for (int i = 0; i < n; ++i) {
      engine::GameObject& copy =
          engine::World::Current().Instantiate(shopTabTemplate->gameObject(), &tabsHolder->transform());
      copy.SetActive(true);
      ShopTab* tab = copy.GetComponent<ShopTab>();
      if (engine::UiImage* icon = tab->Icon()) icon->sprite = tabs[static_cast<size_t>(i)].Icon;
      if (engine::Button* button = tab->Button()) {
        button->onClick.Add([self, this, i] {
          if (!self) return;
          OnTabClicked(i);
          PlayClick(Click::Neutral);
        });
      }
      if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
        // Each new tab goes behind the ones before it, so earlier tabs overlap later ones.
        rect->SetAsFirstSibling();
        // Tabs share the holder's width equally through their anchors: with n = 4, tab 1 spans
        // 0.25 to 0.5.
        rect->anchorMin.x = static_cast<float>(i) / static_cast<float>(n);
        rect->anchorMax.x = static_cast<float>(i + 1) / static_cast<float>(n);
      }
      shopTabs.push_back(tab);
    }
  }
  // Takes the card shape from the first item's icon of each tab; when several tabs qualify, the
  // last one wins. An icon of 200 by 300 gives 1.5, and a width of zero is skipped to avoid
  // dividing by it.
  for (const auto& tab : tabs) {
    if (tab.Items.empty() || !tab.Items.front()->Icon()) continue;
    const auto& icon = *tab.Items.front()->Icon();
    if (icon.width() > 0) itemAspectRatio = static_cast<float>(icon.height()) / static_cast<float>(icon.width());
  }
}

// Brings the widgets up to date on each opening. Card size, video reward and rank display are set
// up on the first opening only, and before the final OnTabClicked, because that call lays out
// cards and places the highlight using the cell size.
void ShopMenu::OnShopOpened() {
  ShopModule* module = shop.Get();
  if (module == nullptr) return;
  if (engine::Label* coins = coinsText.Get()) coins->SetNumber("", module->Coins());
  // A rank-up can outlive the previous visit, since it runs on the UI module. It has switched
  // input off and switches it on again when it ends, so reopening must not do that early.
  if (engine::CanvasGroup* group = shopCanvasGroup.Get(); group != nullptr && !IsRankUpRunning()) {
    group->blocksRaycasts = true;
    group->interactable = true;
  }
  if (!initialized) {
    initialized = true;
    const ShopConfiguration& configuration = *module->Configuration();
    // The height follows from the icon shape: a width of 200 with a ratio of 1.5 makes cells of
    // 200 by 300. The highlight gets the same size so that it frames a card exactly.
    const glm::vec2 cell(configuration.ShopItemWidth(), configuration.ShopItemWidth() * itemAspectRatio);
    if (itemsHolder) itemsHolder->cellSize = cell;
    if (selectedItemHighlight) selectedItemHighlight->sizeDelta = cell;
    const AnalyticsModule* analytics = NaloTemplate::Analytics();
    videoAdReward = analytics != nullptr ? analytics->GetRemoteIntValue(configuration.VideoAdForCoinsRemoteKey(),
                                                                        configuration.VideoAdForCoinsDefaultAmount())
                                         : configuration.VideoAdForCoinsDefaultAmount();
    if (engine::Label* text = watchVideoAdForCoinsButtonText.Get()) text->SetNumber("+", videoAdReward);
    const bool ranks = !configuration.Ranks().empty();
    if (engine::GameObject* root = rankProgressRoot.Get()) root->SetActive(ranks);
    if (ranks) UpdateRank(true);
  } else {
    SetActive(watchVideoAdForCoinsButton.Get(), rewardedAdsEnabled && useVideoAdForCoinsButton);
  }
  if (rewardedAdsEnabled) videoAdCheckAvailabilityRoutine = StartRoutine(VideoAdCheckAvailabilityRoutine());
  OnTabClicked(module->SelectedTab());
}

// Stops the hops and the availability poll, but not the rank-up. BuyItem pays and unlocks before
// the hops start, so stopping them here does not undo the purchase. The handles are cleared so
// that IsRandomUnlockRunning cannot block the next visit.
void ShopMenu::OnShopClosing() {
  StopRoutine(randomUnlockRoutine);
  StopRoutine(videoAdCheckAvailabilityRoutine);
  randomUnlockRoutine = {};
  videoAdCheckAvailabilityRoutine = {};
}

void ShopMenu::CloseShopMenu() {
  UIModule* ui = NaloTemplate::UI();
  if (ui == nullptr) return;
  const ShopModule* module = shop.Get();
  const std::string scene = module != nullptr ? module->ShopScene() : std::string();
  // The shop is either a scene of its own or a menu over the current one. In its own scene,
  // closing fades back to the scene that came before; otherwise, or when no scene name is set, it
  // swaps to the main menu.
  if (!scene.empty() && engine::World::Current().activeScene().name() == scene) {
    ui->Hide(UIElementType::ShopMenu, 0.25f);
    ui->FadeToScene(ui->ShopPrecedingSceneIndex(), 0.25f);
    return;
  }
  ui->Hide(UIElementType::ShopMenu, UIElement::DEFAULT_TOGGLE_DURATION);
  ui->Show(UIElementType::MainMenu, UIElement::DEFAULT_TOGGLE_DURATION, 0.25f);
}

void ShopMenu::SetActiveTab(int tabIndex) {
  const int n = static_cast<int>(shopTabs.size());
  if (!shop || !shop->Configuration() || n == 0) return;
  // Adding n before the second remainder handles negative indices, as % keeps the sign in C++:
  // with 4 tabs, -1 becomes 3 and 5 becomes 1.
  OnTabClicked(((tabIndex % n) + n) % n);
}

// Selects a tab in the module, restacks the tab buttons and refills the shared cells with the
// tab's items. It is also the general refresh: OnShopOpened calls it for the tab that is already
// selected. An index the module refuses leaves the display as it was.
void ShopMenu::OnTabClicked(int index) {
  if (IsRandomUnlockRunning()) return;
  ShopModule* module = shop.Get();
  if (module == nullptr || !module->Configuration()) return;
  if (module->Configuration()->Tabs().empty()) {
    engine::Log::Error("The shop's configuration has no tabs: the shop opens empty");
    OnShopItemClicked(nullptr);
    for (ShopItem* cell : shopItems) cell->gameObject().SetActive(false);
    shopItemCount = 0;
    ShowBuyButton(false);
    return;
  }
  if (!module->SelectTab(index)) return;
  const ShopConfiguration::TabHolder& tab = *module->GetActiveTab();

  const int backgroundIndex = background ? background->siblingIndex() : 0;
  for (size_t i = 0; i < shopTabs.size(); ++i) {
    // Unselected tabs go behind the background panel and the selected one goes just in front of
    // it, which makes it look joined to the panel.
    if (static_cast<int>(i) == index) continue;
    if (engine::UiImage* image = shopTabs[i]->Background()) image->sprite = tabInactiveSprite;
    if (auto* rect = shopTabs[i]->GetComponent<engine::RectTransform>()) rect->SetSiblingIndex(std::max(0, backgroundIndex - 1));
  }
  // The module can have more tabs than there are buttons, for instance when the tab template is
  // unset and none were made.
  if (index < static_cast<int>(shopTabs.size())) {
    ShopTab* selected = shopTabs[static_cast<size_t>(index)];
    if (engine::UiImage* image = selected->Background()) image->sprite = tabActiveSprite;
    if (auto* rect = selected->GetComponent<engine::RectTransform>()) {
      // The background's index is read again because moving the other tabs may have shifted it.
      rect->SetSiblingIndex((background ? background->siblingIndex() : 0) + 1);
    }
  }

  // Drops the selection before the cells are refilled; otherwise selectedItem would point at a
  // cell that now shows another tab's item.
  OnShopItemClicked(nullptr);
  // The extra cell is for the default item, which comes first: a tab of 8 items uses 9 cells, and
  // cell k shows Items[k - 1].
  shopItemCount = static_cast<int>(tab.Items.size()) + 1;
  while (static_cast<int>(shopItems.size()) < shopItemCount && shopItemTemplate && itemsHolder) (void)MakeCell();
  // Without a template or holder no cells can be made, so the count drops to what exists and later
  // loops stay within shopItems.
  shopItemCount = std::min(shopItemCount, static_cast<int>(shopItems.size()));
  // Cells left over from a larger tab are hidden rather than destroyed, ready for reuse.
  for (size_t k = static_cast<size_t>(shopItemCount); k < shopItems.size(); ++k) shopItems[k]->gameObject().SetActive(false);

  const bool showPrice = !module->IsSelectedTabUsingRandomUnlock();
  const auto& active = module->GetActiveCustomizations();
  ShopItem* worn = nullptr;
  for (int k = 0; k < shopItemCount; ++k) {
    const CustomizationItemPtr& item = k == 0 ? tab.DefaultItem : tab.Items[static_cast<size_t>(k - 1)];
    ShopItem* cell = shopItems[static_cast<size_t>(k)];
    cell->gameObject().SetActive(true);
    cell->Initialize(item, module->IsCustomizationUnlocked(*item), showPrice, lockedItemColor);
    if (std::find(active.begin(), active.end(), item) != active.end()) worn = cell;
  }
  if (worn != nullptr) {
    // The highlight copies the card's position, so the grid has to be laid out before the card is
    // selected.
    if (itemsHolder) itemsHolder->Rebuild();
    OnShopItemClicked(worn);
  }
  // Selecting the worn card has already done this, but a tab with nothing worn needs the call too.
  MarkEquippedCells();
  if (engine::Label* label = buyButtonLabelText.Get()) label->SetText(showPrice ? "BUY" : "RANDOM UNLOCK");
  RefreshBuyButtons();
  if (engine::ScrollRect* scroll = itemsScrollView.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// The caller must have checked shopItemTemplate and itemsHolder, as both are dereferenced here.
// The click callback captures the cell and not its item, because the same cell shows different
// items as tabs change.
ShopItem& ShopMenu::MakeCell() {
  engine::GameObject& copy =
      engine::World::Current().Instantiate(shopItemTemplate->gameObject(), &itemsHolder->transform());
  ShopItem* cell = copy.GetComponent<ShopItem>();
  const engine::Ref<engine::Component> self(this);
  if (engine::Button* button = cell->Button()) {
    button->onClick.Add([self, this, cell] {
      if (!self) return;
      OnShopItemClicked(cell);
      PlayClick(Click::Neutral);
    });
  }
  shopItems.push_back(cell);
  return *cell;
}

bool ShopMenu::IsUnlockedNow(const ShopItem& cell) const {
  return cell.CustomizationItem() && shop && shop->IsCustomizationUnlocked(*cell.CustomizationItem());
}

// Selects a card, or clears the selection when given null. On a fixed-price tab the buy buttons
// follow the selected card; on a random-unlock tab they are left alone, since RefreshBuyButtons
// sets them for the tab as a whole. A locked card can be selected and previewed as well.
void ShopMenu::OnShopItemClicked(ShopItem* item) {
  if (IsRandomUnlockRunning()) return;
  ShopModule* module = shop.Get();
  if (module == nullptr) return;
  const bool randomTab = module->IsSelectedTabUsingRandomUnlock();
  if (item == nullptr) {
    selectedItem = nullptr;
    if (!randomTab) {
      ShowBuyButton(false);
      ShowUnlockVideoButton(false);
    }
    SetActive(selectedItemHighlight.Get(), false);
    return;
  }
  selectedItem = item;
  if (!randomTab) {
    const bool locked = !item->IsUnlocked();
    ShowBuyButton(locked);
    ShowUnlockVideoButton(locked && rewardedAdsEnabled && useNormalVideoAdButton);
    if (locked) SetBuyButtonPrice(item->CustomizationItem()->Price());
  }
  if (engine::RectTransform* highlight = selectedItemHighlight.Get()) {
    highlight->gameObject().SetActive(true);
    MoveHighlightTo(*item);
    highlight->SetAsLastSibling();
  }
  module->PreviewCustomization(item->CustomizationItem());
  MarkEquippedCells();
}

void ShopMenu::MoveHighlightTo(const ShopItem& cell) {
  engine::RectTransform* highlight = selectedItemHighlight.Get();
  const auto* rect = cell.GetComponent<engine::RectTransform>();
  if (highlight == nullptr || rect == nullptr) return;
  // An anchored position is relative to anchors and pivot, so these are copied along with it.
  highlight->anchorMin = highlight->anchorMax = rect->anchorMin;
  highlight->pivot = rect->pivot;
  highlight->anchoredPosition = rect->anchoredPosition;
}

// Refreshes the badges of the cells in use. An active item counts as equipped only if its cell is
// unlocked, so a locked card is never marked that way. A cell without an item is never affordable.
void ShopMenu::MarkEquippedCells() {
  const ShopModule* module = shop.Get();
  if (module == nullptr) return;
  const auto& active = module->GetActiveCustomizations();
  for (int k = 0; k < shopItemCount; ++k) {
    ShopItem* cell = shopItems[static_cast<size_t>(k)];
    const bool worn = std::find(active.begin(), active.end(), cell->CustomizationItem()) != active.end();
    cell->SetEquipped(worn && cell->IsUnlocked());
    cell->SetAffordable(cell->CustomizationItem() && module->Coins() >= cell->CustomizationItem()->Price());
  }
}

void ShopMenu::ShowBuyButton(bool shown) { SetActive(buyButton.Get(), shown); }
void ShopMenu::ShowUnlockVideoButton(bool shown) { SetActive(watchVideoAdButton.Get(), shown); }

void ShopMenu::SetBuyButtonPrice(int64_t price) {
  if (engine::Label* text = buyButtonPriceText.Get()) text->SetNumber("", price);
  // Having exactly the price is enough; without a module nothing is affordable.
  const bool affordable = shop && shop->Coins() >= price;
  buttons::SetInteractable(buyButton, affordable);
  if (engine::CanvasGroup* group = buyButtonCanvasGroup.Get()) group->SetAlpha(affordable ? 1.f : 0.75f);
}

// Applies to random-unlock tabs only, where price and visibility depend on the whole tab and not
// on a card. Once everything in the tab is unlocked, both buttons are hidden.
void ShopMenu::RefreshBuyButtons() {
  ShopModule* module = shop.Get();
  if (module == nullptr || !module->IsSelectedTabUsingRandomUnlock()) return;
  const bool all = module->AreAllCustomizationsUnlocked(module->SelectedTab());
  ShowBuyButton(!all);
  ShowUnlockVideoButton(!all && rewardedAdsEnabled && useNormalVideoAdButton);
  if (!all) SetBuyButtonPrice(module->CalculateRandomUnlockPrice());
}

// Returns true when there is nothing to buy as well as on success: hops still running, no locked
// item left, or the item already owned. OnBuyButtonClicked plays the negative click on false, so
// these harmless cases must not return it.
bool ShopMenu::BuyItem(bool viaVideoAd) {
  if (IsRandomUnlockRunning()) return true;
  ShopModule* module = shop.Get();
  if (module == nullptr || !module->GetActiveTab()) return false;
  const bool randomTab = module->IsSelectedTabUsingRandomUnlock();
  CustomizationItemPtr item;
  if (randomTab) {
    item = module->GetRandomUnlockItem();
    if (!item) return true;
  } else {
    if (selectedItem == nullptr) return false;
    item = selectedItem->CustomizationItem();
    if (!item || module->IsCustomizationUnlocked(*item)) return true;
  }
  // Stays 0 for an unlock by video, and that is the price the purchase event reports.
  int64_t price = 0;
  if (!viaVideoAd) {
    price = randomTab ? module->CalculateRandomUnlockPrice() : item->Price();
    if (!module->PayForPurchase(price)) {
      buttons::Refuse(buyButton);
      engine::Haptics::Play(engine::HapticType::Warning);
      return false;
    }
    if (engine::Label* coins = coinsText.Get()) coins->SetNumber("", module->Coins());
  }
  // The unlock comes before any animation, so the result does not depend on the hops reaching
  // their end.
  module->UnlockCustomizationItem(*item, true);
  if (randomTab) {
    randomUnlockRoutine = StartRoutine(RandomUnlockRoutine(item));
  } else {
    module->EquipCustomizationItem(item, false);
    // The card is refreshed first, so that the selection call below sees it as unlocked and hides
    // the buy button.
    selectedItem->Initialize(item, true, true, lockedItemColor);
    OnShopItemClicked(selectedItem);
    engine::Haptics::Play(engine::HapticType::Success);
  }
  int progressCurrent = 0;
  int progressTotal = 0;
  if (module->CountPurchaseForRank(progressCurrent, progressTotal)) {
    // On the UI module, which stays active: closing the shop does not stop the rank-up.
    UIModule* ui = NaloTemplate::UI();
    // If there is no UI module, the menu runs the routine itself. The cast gives both branches the
    // same base type.
    engine::Component& owner = ui != nullptr ? static_cast<engine::Component&>(*ui) : *this;
    rankUpRoutine = owner.StartRoutine(RankUpRoutine(progressCurrent, progressTotal));
  }
  module->SendPurchaseEvent(*item, viaVideoAd, price);
  return true;
}

void ShopMenu::OnBuyButtonClicked() {
  // On a random-unlock tab the positive click is left to RandomUnlockRoutine, which plays it when
  // the highlight lands.
  const bool randomTab = shop && shop->IsSelectedTabUsingRandomUnlock();
  if (!BuyItem(false)) {
    PlayClick(Click::Negative);
  } else if (!randomTab) {
    PlayClick(Click::Positive);
  }
  RefreshBuyButtons();
}

void ShopMenu::OnVideoButtonClicked(const engine::Ref<engine::Button>& button) {
  // Ads are off: no rewarded video is ever available, so the press is always refused.
  if (const AdsModule* ads = NaloTemplate::Ads()) (void)ads->IsRewardedAdAvailable();
  buttons::Refuse(button);
  PlayClick(Click::Negative);
}

void ShopMenu::OnCloseButtonClicked() {
  const UIModule* ui = NaloTemplate::UI();
  if (ui == nullptr || !ui->IsVisible(UIElementType::ShopMenu) || !shop) return;
  shop->ReturnToMainMenu();
  PlayClick(Click::Neutral);
}

}  // namespace nalo
