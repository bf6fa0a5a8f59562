// The shop module's menu side: opening and closing, tabs, previews and purchases, the random
// unlock's price and pick. The widgets are ui/ShopMenu's.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/NaloTemplate.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "services/AnalyticsModule.h"
#include "shop/ShopModule.h"

namespace nalo {

// The snapshot of the active list has to be taken before the view opens, because OnShopClosing
// goes back to it for each preview that is still locked. Without a catalogue no snapshot is taken
// and the shop leaves by the ordinary route, so CloseShopHandler is asked first there too.
void ShopModule::OnShopOpening() {
  if (!configuration) {
    engine::Log::Error(NOT_CONFIGURED_ERROR);
    ReturnToMainMenu();
    return;
  }
  cachedPlayerCustomizations = activePlayerCustomizations;
  if (menuView != nullptr) menuView->OnShopOpened();
}

void ShopModule::OnShopClosing() {
  if (menuView != nullptr) menuView->OnShopClosing();
  // Without a catalogue the active list is empty: storing it would wipe the player's equipment.
  if (!configuration) {
    engine::Log::Error(NOT_CONFIGURED_ERROR);
    return;
  }
  bool changed = false;
  // Counting down lets erase remove entry i without moving the entries still to be visited. The
  // test comes before the decrement, so the unsigned index never wraps inside the body: with 3
  // entries it takes 2, 1, 0.
  for (size_t i = activePlayerCustomizations.size(); i-- > 0;) {
    const CustomizationItemPtr previewed = activePlayerCustomizations[i];
    if (IsCustomizationUnlocked(*previewed)) continue;
    const auto cached = std::find_if(cachedPlayerCustomizations.begin(), cachedPlayerCustomizations.end(),
                                     [&](const auto& item) { return item->Category() == previewed->Category(); });
    if (cached != cachedPlayerCustomizations.end()) {
      activePlayerCustomizations[i] = *cached;
    } else {
      // Nothing of this category was worn when the menu opened, so there is no item to go back to
      // and the entry goes.
      activePlayerCustomizations.erase(activePlayerCustomizations.begin() + static_cast<std::ptrdiff_t>(i));
    }
    changed = true;
  }
  // The equipment is stored only after the reverts, or a locked preview would be written as worn.
  // This happens even when `changed` is false, since unlocked previews stay in the list and must
  // reach the file.
  StoreEquippedItems();
  if (changed) OnCustomizationChanged(activePlayerCustomizations);
  SaveSettings();
}

void ShopModule::ReturnToMainMenu() {
  // An empty std::function throws when called, hence the test before the call.
  if (CloseShopHandler && CloseShopHandler()) return;
  if (menuView != nullptr) menuView->CloseShopMenu();
}

bool ShopModule::SelectTab(int tabIndex) {
  if (!configuration || tabIndex < 0 || tabIndex >= static_cast<int>(configuration->Tabs().size())) return false;
  const int previous = selectedTab;
  selectedTab = tabIndex;
  // The event comes after selectedTab is set, so a listener that calls GetActiveTab already gets
  // the new tab.
  if (previous != selectedTab) OnActiveTabChanged(configuration->Tabs()[static_cast<size_t>(selectedTab)]);
  return true;
}

const ShopModule::TabHolder* ShopModule::GetActiveTab() const {
  if (!configuration || selectedTab < 0 || selectedTab >= static_cast<int>(configuration->Tabs().size())) return nullptr;
  // The pointer leads into the configuration's own tab list, so it must not be kept beyond a
  // change of configuration.
  return &configuration->Tabs()[static_cast<size_t>(selectedTab)];
}

bool ShopModule::IsSelectedTabUsingRandomUnlock() const {
  const TabHolder* tab = GetActiveTab();
  return tab != nullptr && tab->RandomUnlockPrice > 0;
}

bool ShopModule::AreAllCustomizationsUnlocked(int tabIndex) const {
  // An index outside the tabs counts as fully unlocked, and so does a tab without items.
  if (!configuration || tabIndex < 0 || tabIndex >= static_cast<int>(configuration->Tabs().size())) return true;
  const auto& items = configuration->Tabs()[static_cast<size_t>(tabIndex)].Items;
  return std::all_of(items.begin(), items.end(), [this](const auto& item) { return IsCustomizationUnlocked(*item); });
}

int64_t ShopModule::CalculateRandomUnlockPrice() const {
  const TabHolder* tab = GetActiveTab();
  if (tab == nullptr) return 0;
  double price = static_cast<double>(tab->RandomUnlockPrice);
  for (const CustomizationItemPtr& item : tab->Items) {
    // Free items count as unlocked from the start, so they are left out and do not raise the
    // price. With a base of 100, a multiplier of 1.5 and three priced items unlocked, the price
    // goes 150, 225, 337.5 and is returned as 337.
    if (item->Price() > 0 && IsCustomizationUnlocked(*item)) price *= tab->RandomUnlockPriceMultiplier;
  }
  // 2^63 is the first double past the range: anything at or beyond it (or not a number)
  // saturates instead of converting out of range.
  constexpr double kLimit = 9223372036854775808.0;
  // NaN compares false with everything, so it needs its own test before the cast, whose result is
  // undefined outside the 64-bit range.
  if (std::isnan(price) || price >= kLimit) return std::numeric_limits<int64_t>::max();
  if (price <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(price);
}

CustomizationItemPtr ShopModule::GetRandomUnlockItem() const {
  const TabHolder* tab = GetActiveTab();
  if (tab == nullptr) return nullptr;
  std::vector<std::pair<CustomizationItemPtr, float>> candidates;
  float sum = 0;
  for (const CustomizationItemPtr& item : tab->Items) {
    if (IsCustomizationUnlocked(*item)) continue;
    // A locked item has a price above 0, as free ones count as unlocked, so this never divides by
    // zero. Prices of 100 and 300 give weights of 0.01 and about 0.0033, which means chances of
    // 75% and 25%.
    const float weight = 1.f / static_cast<float>(item->Price());
    candidates.emplace_back(item, weight);
    sum += weight;
  }
  if (candidates.empty()) return nullptr;
  // The draw walks along the weights laid end to end. With the weights above, r = 0.012 is past
  // the first 0.01, and the remaining 0.002 falls within the second item's share.
  float r = engine::Random::Range(0.f, sum);
  for (const auto& [item, weight] : candidates) {
    if (r <= weight) return item;
    r -= weight;
  }
  // Float rounding in the subtractions can leave r just above the last weight; the last candidate
  // is then the pick.
  return candidates.back().first;
}

bool ShopModule::PayForPurchase(int64_t price) {
  // A negative price is raised to 0, so a payment can never add coins.
  price = std::max<int64_t>(price, 0);
  if (saveData.coins < price) return false;
  saveData.coins -= price;
  return true;
}

bool ShopModule::CountPurchaseForRank(int& progressCurrent, int& progressTotal) {
  if (!configuration || configuration->Ranks().empty() || purchasedItemCount >= totalPurchasableItemCount) return false;
  int rankIndex = 0;
  int rankProgress = 0;
  // The progress is read before the counter goes up, so the caller gets the state to start from.
  // With ranks of length 3 and 5 and 4 purchases made, it gets 1 of 5.
  GetRankProgress(rankIndex, rankProgress);
  ++purchasedItemCount;
  // Past the last rank the purchase has still been counted; false only means there is no progress
  // to show, and both outputs are left untouched.
  if (rankIndex >= static_cast<int>(configuration->Ranks().size())) return false;
  progressCurrent = rankProgress;
  progressTotal = configuration->Ranks()[static_cast<size_t>(rankIndex)].ProgressToNext;
  return true;
}

void ShopModule::SendPurchaseEvent(const CustomizationItem& item, bool viaVideoAd, int64_t price) const {
  AnalyticsModule* analytics = NaloTemplate::Analytics();
  if (analytics == nullptr) return;
  const std::string eventName = std::string(viaVideoAd ? "rewarded_ad_" : "buy_") + item.Category();
  analytics->TransactionEvent("shop", "coin", ActiveLevelIndex(), viaVideoAd ? 0 : price, Coins(), eventName,
                              item.name());
}

}  // namespace nalo
