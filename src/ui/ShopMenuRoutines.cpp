// The shop menu's timed parts: the random unlock's hopping highlight, the rank bar's fill and
// rank-up banner, and the rewarded-video availability poll.
#include <algorithm>
#include <cmath>

#include "core/NaloTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "services/AdsModule.h"
#include "shop/ShopModule.h"
#include "ui/ShopMenu.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

// The random unlock hops at least this many times before it lands.
constexpr int kMinimumHops = 15;
// Seconds between hops: the swap curve eases from the first to the second.
constexpr float kFastestHop = 0.1f;
constexpr float kSlowestHop = 0.5f;
// Rank-bar units per second of game time: one purchase fills in about 0.65 s.
constexpr float kRankBarSpeed = 1.5313935f;
constexpr float kRankUpBannerSeconds = 1.f;
constexpr float kAvailabilityPollSeconds = 0.5f;

void PlayButtonClick(AudioModule::ButtonState state) {
  if (AudioModule* audio = NaloTemplate::Audio()) audio->PlayButtonClickAudio(state);
}

void Celebrate() {
  if (UIModule* ui = NaloTemplate::UI()) ui->PlayCelebrationParticles();
}

}  // namespace

// Shows the rank the module reports, and does nothing without ranks. RankUpRoutine passes false so
// that the name and icon change while the bar, which it drives itself, stays full.
void ShopMenu::UpdateRank(bool updateRankProgressbar) {
  const ShopModule* module = shop.Get();
  if (module == nullptr || !module->Configuration()) return;
  const auto& ranks = module->Configuration()->Ranks();
  if (ranks.empty()) return;
  int rankIndex = 0;
  int rankProgress = 0;
  module->GetRankProgress(rankIndex, rankProgress);
  // The clamp keeps the lookup inside the list even if the reported index lies past the last rank.
  const auto& shown = ranks[static_cast<size_t>(std::clamp(rankIndex, 0, static_cast<int>(ranks.size()) - 1))];
  if (engine::UiImage* icon = rankIcon.Get()) icon->sprite = shown.Icon;
  if (engine::Label* text = rankText.Get()) text->SetText(shown.Name);
  const bool everythingBought = module->PurchasedItemCount() >= module->TotalPurchasableItemCount();
  engine::UiImage* bar = nextRankProgress.Get();
  if (bar == nullptr) return;
  if (everythingBought) bar->SetColor(module->Configuration()->MaxRankColor());
  if (updateRankProgressbar) {
    // A rank that needs no purchases is complete: the bar shows it full rather than dividing by 0.
    const bool full = everythingBought || shown.ProgressToNext <= 0;
    // For example, 2 purchases towards a rank step of 5 fill the bar to 0.4.
    bar->SetFillAmount(full ? 1.f : static_cast<float>(rankProgress) / static_cast<float>(shown.ProgressToNext));
  }
}

// Plays one purchase on the rank bar and, if that completes the rank, the banner as well. Input to
// the menu is off from the start until the last lines, so a new early exit must also restore it
// unless the menu is gone.
engine::StagedRoutine ShopMenu::RankUpRoutine(int progressCurrent, int progressTotal) {
  auto fill = [this](float amount) {
    if (engine::UiImage* bar = nextRankProgress.Get()) bar->SetFillAmount(amount);
  };
  // A rank of no purchases (or fewer) is complete at once.
  const float total = static_cast<float>(std::max(progressTotal, 1));
  if (engine::CanvasGroup* group = shopCanvasGroup.Get()) {
    group->blocksRaycasts = false;
    group->interactable = false;
  }
  if (engine::Label* text = rankText.Get()) text->gameObject().SetActive(true);
  if (engine::Animator* banner = rankUpAnim.Get()) banner->gameObject().SetActive(false);

  float unlockProgress = static_cast<float>(progressCurrent);
  // The bar moves by one purchase at most and never past the total: with 2 of 5 it runs from 0.4
  // to 0.6, and with 4 of 5 it reaches 1 and triggers the banner below.
  const int unlockProgressNext = std::min(progressCurrent + 1, std::max(progressTotal, 1));
  fill(unlockProgress / total);
  // The routine runs on the UI module (closing the shop does not stop it): it ends early if the
  // menu itself is gone.
  const engine::Ref<ShopMenu> self(this);
  while (unlockProgress < static_cast<float>(unlockProgressNext)) {
    fill(unlockProgress / total);
    co_await engine::NextFrame();
    // The menu may be destroyed during a wait, so this test has to follow each co_await before a
    // member is touched.
    if (!self) co_return;
    unlockProgress += kRankBarSpeed * static_cast<float>(engine::Time::deltaTime());
  }
  // The last frame step can overshoot or stop short of the drawn value, so the bar is set to the
  // exact end.
  fill(static_cast<float>(unlockProgressNext) / total);

  if (static_cast<float>(unlockProgressNext) >= total) {
    fill(1.f);
    if (engine::Label* text = rankText.Get()) text->gameObject().SetActive(false);
    if (engine::Animator* banner = rankUpAnim.Get()) {
      banner->gameObject().SetActive(true);
      banner->Play("ShopRankUpText", 0, 0);
    }
    UpdateRank(false);
    Celebrate();
    // This wait uses real time, while the bar's fill above follows game time.
    co_await engine::WaitRealSeconds(kRankUpBannerSeconds);
    if (!self) co_return;
    if (engine::Label* text = rankText.Get()) text->gameObject().SetActive(true);
    if (engine::Animator* banner = rankUpAnim.Get()) banner->gameObject().SetActive(false);
    const ShopModule* module = shop.Get();
    // The bar empties for the next rank, unless everything has been bought; then it stays full.
    if (module != nullptr && module->PurchasedItemCount() < module->TotalPurchasableItemCount()) fill(0.f);
  }
  if (engine::CanvasGroup* group = shopCanvasGroup.Get()) {
    group->blocksRaycasts = true;
    group->interactable = true;
  }
}

// Hops the highlight over the locked cards, ends on the item BuyItem has already unlocked, then
// equips and selects it. If the hops are skipped, the landing steps still run.
engine::StagedRoutine ShopMenu::RandomUnlockRoutine(CustomizationItemPtr unlockedItem) {
  std::vector<ShopItem*> lockedItems;
  ShopItem* target = nullptr;
  int targetPos = 0;
  for (int k = 0; k < shopItemCount; ++k) {
    ShopItem* cell = shopItems[static_cast<size_t>(k)];
    if (!cell->gameObject().activeSelf()) continue;
    // The target is matched by item and tested first, because the module already counts it as
    // unlocked.
    if (cell->CustomizationItem() == unlockedItem) {
      lockedItems.push_back(cell);
      target = cell;
      // Taken after the push, so this is the target's position counted from 1, as the hop count
      // below needs.
      targetPos = static_cast<int>(lockedItems.size());
    } else if (!cell->IsUnlocked()) {
      lockedItems.push_back(cell);
    }
  }
  const auto* gridRect = itemsHolder ? itemsHolder->GetComponent<engine::RectTransform>() : nullptr;
  const float gridHeight = gridRect != nullptr ? gridRect->size().y : 0.f;
  // The negative sign turns the downward, negative y of a card into a fraction of the grid: y =
  // -300 in a grid of 1200 gives 0.25.
  const float scrollViewHeight = gridHeight > 0 ? -1.f / gridHeight : 0.f;

  lastRandomUnlockHops = 0;
  // With a single candidate there is nothing to hop between, so the routine goes straight to the
  // landing.
  if (target != nullptr && lockedItems.size() >= 2) {
    if (engine::RectTransform* highlight = selectedItemHighlight.Get()) {
      highlight->gameObject().SetActive(true);
      highlight->SetAsLastSibling();
    }
    const int count = static_cast<int>(lockedItems.size());
    // Rounds the minimum up to whole laps, then adds the steps to the target. With 4 cards and the
    // target third: (18 / 4) * 4 = 16, plus 3 is 19 hops, and the last one, i = 18, lands on index
    // 18 % 4 = 2, the third card.
    const int numberOfSwaps = ((kMinimumHops + count - 1) / count) * count + targetPos;
    for (int i = 0; i < numberOfSwaps; ++i) {
      ShopItem& cell = *lockedItems[static_cast<size_t>(i % count)];
      MoveHighlightTo(cell);
      ++lastRandomUnlockHops;
      PlayButtonClick(AudioModule::ButtonState::Neutral);
      engine::Haptics::Play(engine::HapticType::Selection);
      engine::ScrollRect* scroll = itemsScrollView.Get();
      engine::RectTransform* highlight = selectedItemHighlight.Get();
      // Scrolls only when the highlight's centre has left the visible area. Position 1 is the top,
      // so the card at fraction 0.25 scrolls to 0.75.
      if (scroll != nullptr && highlight != nullptr && scroll->viewportRect() != nullptr &&
          !scroll->viewportRect()->ContainsScreenPoint(highlight->screenRect().center())) {
        scroll->SetVerticalNormalizedPosition(1.f - std::clamp(highlight->anchoredPosition.y * scrollViewHeight, 0.f, 1.f));
      }
      const float t = static_cast<float>(i) / static_cast<float>(numberOfSwaps);
      co_await engine::WaitSeconds(std::lerp(kFastestHop, kSlowestHop, randomUnlockSwapCurve.Evaluate(t)));
    }
  }

  // The handle must be cleared before OnShopItemClicked, which ignores clicks while it still
  // reports running; the target would otherwise not be selected.
  randomUnlockRoutine = {};
  if (ShopModule* module = shop.Get()) module->EquipCustomizationItem(unlockedItem, false);
  if (target != nullptr) {
    // The price stays hidden, as cards on a random-unlock tab have none of their own.
    target->Initialize(unlockedItem, true, false, lockedItemColor);
    OnShopItemClicked(target);
  }
  engine::Haptics::Play(engine::HapticType::Success);
  PlayButtonClick(AudioModule::ButtonState::Positive);
  Celebrate();
  // The next price may differ, and the buttons must disappear if this was the last locked item.
  RefreshBuyButtons();
}

// Has no end of its own: OnShopOpened starts it and OnShopClosing stops it through its handle.
engine::StagedRoutine ShopMenu::VideoAdCheckAvailabilityRoutine() {
  for (;;) {
    const AdsModule* ads = NaloTemplate::Ads();
    const bool available = ads != nullptr && ads->IsRewardedAdAvailable();
    // The buttons are written only when availability changes, not on each poll.
    if (engine::Button* video = watchVideoAdButton.Get(); video != nullptr && video->interactable != available) {
      video->SetInteractable(available);
      if (engine::Button* coins = watchVideoAdForCoinsButton.Get()) coins->SetInteractable(available);
    }
    co_await engine::WaitSeconds(kAvailabilityPollSeconds);
  }
}

}  // namespace nalo
