#pragma once
// ShopMenu: the shop's menu (UIElementType::ShopMenu), a component of the menu's root object
// (assets/shop/ShopMenu.prefab.json, under the template's menu canvas). The shop module holds
// the data and the rules; this holds the widgets and plays them: a tab button per category, a
// grid of item cards, a selection highlight, the buy button (or RANDOM UNLOCK on a random-
// unlock tab, with a highlight that hops across the locked cards before it lands), the two
// rewarded-video buttons (ads are off: they answer with the refused-press feedback), the coin
// counter and the rank display with its bar and rank-up banner.
//
// It registers itself as the module's ShopMenuView when created; the UI module's show and hide
// hooks call ShopModule::OnShopOpening / OnShopClosing, which call back here.
//
// Cards are made on the first visit of a tab that needs them and reused across tabs. While a
// random unlock hops, tab and card clicks and purchases are ignored; while a rank-up plays,
// the whole menu takes no input.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/data/Describe.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shop/ShopMenuView.h"
#include "ui/ShopItem.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class GridLayoutGroup;
class Label;
class RectTransform;
class ScrollRect;
class UiImage;
}  // namespace engine

namespace nalo {

class ShopModule;

class ShopMenu : public engine::Component, public ShopMenuView {
 public:
  static constexpr std::string_view TypeName = "ShopMenu";
  static void Describe(engine::FieldTable& f);

  // The shop menu of the running template (the handler of its ShopMenu element), or null.
  [[nodiscard]] static ShopMenu* TryCurrent();

  void OnTabClicked(int index);
  // OnTabClicked with the index wrapped into the tabs; nothing without a configuration.
  void SetActiveTab(int tabIndex);
  void OnShopItemClicked(ShopItem* item);
  // Buys the selected item, or a random locked one on a random-unlock tab; false when refused
  // (no card selected, or too few coins: the buy button shakes).
  bool BuyItem(bool viaVideoAd);
  void RefreshBuyButtons();
  void SetBuyButtonPrice(int64_t price);
  // The ranks' icon, name and (with `updateRankProgressbar`) bar for the purchases made.
  void UpdateRank(bool updateRankProgressbar);
  [[nodiscard]] const engine::Color& LockedItemColor() const { return lockedItemColor; }

  // What the menu shows, for tests and tools.
  [[nodiscard]] const std::vector<ShopItem*>& ItemCells() const { return shopItems; }
  [[nodiscard]] int ShopItemCount() const { return shopItemCount; }
  [[nodiscard]] ShopItem* SelectedItem() const { return selectedItem; }
  [[nodiscard]] int TabButtonCount() const { return static_cast<int>(shopTabs.size()); }
  [[nodiscard]] bool IsRandomUnlockRunning() const { return randomUnlockRoutine.isRunning(); }
  [[nodiscard]] bool IsRankUpRunning() const { return rankUpRoutine.isRunning(); }
  [[nodiscard]] int LastRandomUnlockHops() const { return lastRandomUnlockHops; }
  [[nodiscard]] engine::Button* BuyButton() const;
  [[nodiscard]] float RankFill() const;

  // --- ShopMenuView ---
  void OnConfigurationSet(ShopConfiguration& configuration) override;
  void OnShopOpened() override;
  void OnShopClosing() override;
  void CloseShopMenu() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Register();
  void OnBuyButtonClicked();
  void OnVideoButtonClicked(const engine::Ref<engine::Button>& button);
  void OnCloseButtonClicked();
  void ShowBuyButton(bool shown);
  void ShowUnlockVideoButton(bool shown);
  void MarkEquippedCells();
  void MoveHighlightTo(const ShopItem& cell);
  [[nodiscard]] ShopItem& MakeCell();
  [[nodiscard]] bool IsUnlockedNow(const ShopItem& cell) const;
  engine::StagedRoutine RandomUnlockRoutine(CustomizationItemPtr unlockedItem);
  engine::StagedRoutine RankUpRoutine(int progressCurrent, int progressTotal);
  engine::StagedRoutine VideoAdCheckAvailabilityRoutine();

  // Stored fields.
  engine::Ref<ShopTab> shopTabTemplate;
  engine::Ref<ShopItem> shopItemTemplate;
  engine::Ref<engine::RectTransform> background;  // between the tabs: the selected one in front
  engine::Ref<engine::ScrollRect> itemsScrollView;
  engine::Ref<engine::RectTransform> tabsHolder;
  engine::Ref<engine::GridLayoutGroup> itemsHolder;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Button> watchVideoAdButton;
  engine::Ref<engine::Button> watchVideoAdForCoinsButton;
  engine::Ref<engine::Label> watchVideoAdForCoinsButtonText;
  engine::Ref<engine::Label> coinsText;
  engine::Ref<engine::Label> buyButtonLabelText;
  engine::Ref<engine::Label> buyButtonPriceText;
  engine::Ref<engine::RectTransform> selectedItemHighlight;  // a sibling of the grid, drawn over it
  std::shared_ptr<engine::Texture> tabActiveSprite;
  std::shared_ptr<engine::Texture> tabInactiveSprite;
  engine::Color lockedItemColor{0.35f, 0.38f, 0.5f, 1.f};
  engine::AnimationCurve randomUnlockSwapCurve;  // 0..1 over the hops: 0 fast, 1 slow
  engine::Ref<engine::GameObject> rankProgressRoot;
  engine::Ref<engine::UiImage> rankIcon;
  engine::Ref<engine::Label> rankText;
  engine::Ref<engine::UiImage> nextRankProgress;  // filled 0..1
  engine::Ref<engine::Animator> rankUpAnim;        // the rank-up banner, state "ShopRankUpText"
  engine::Ref<engine::CanvasGroup> shopCanvasGroup;

  // Run time.
  engine::Ref<ShopModule> shop;
  engine::Ref<engine::CanvasGroup> buyButtonCanvasGroup;
  bool initialized = false;
  float itemAspectRatio = 1;
  std::vector<ShopTab*> shopTabs;  // the tab buttons of the configuration in use
  bool rewardedAdsEnabled = false;
  bool useNormalVideoAdButton = false;
  bool useVideoAdForCoinsButton = false;
  int videoAdReward = 0;
  std::vector<ShopItem*> shopItems;
  int shopItemCount = 0;
  ShopItem* selectedItem = nullptr;
  engine::RoutineHandle videoAdCheckAvailabilityRoutine;
  engine::RoutineHandle randomUnlockRoutine;
  engine::RoutineHandle rankUpRoutine;
  int lastRandomUnlockHops = 0;
};

}  // namespace nalo
