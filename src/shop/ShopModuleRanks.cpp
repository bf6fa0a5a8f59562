// The shop module's two progressions beside the purchases: ranks earned by buying, and free
// unlocks earned by playing (the next-unlock panel advances them, one step per showing).
#include "core/NaloTemplate.h"
#include "engine/base/Random.h"
#include "services/AnalyticsModule.h"
#include "shop/ShopModule.h"

namespace nalo {

void ShopModule::GetRankProgress(int& rankIndex, int& rankProgress) const {
  rankIndex = 0;
  rankProgress = purchasedItemCount;
  if (!configuration) return;
  const auto& ranks = configuration->Ranks();
  while (rankIndex < static_cast<int>(ranks.size()) && rankProgress >= ranks[static_cast<size_t>(rankIndex)].ProgressToNext) {
    rankProgress -= ranks[static_cast<size_t>(rankIndex)].ProgressToNext;
    ++rankIndex;
  }
}

CustomizationItemPtr ShopModule::ChooseFreeUnlockTarget() {
  const auto& tabs = configuration->Tabs();
  if (tabs.empty()) return nullptr;
  const int count = static_cast<int>(tabs.size());
  const int start = engine::Random::Range(0, count);
  for (int step = 0; step < count; ++step) {
    const auto& items = tabs[static_cast<size_t>((start + step) % count)].Items;
    CustomizationItemPtr best;
    for (const CustomizationItemPtr& item : items) {
      if (IsCustomizationUnlocked(*item)) continue;
      // Among items of the lowest price, each tie is won by a fresh coin toss.
      if (!best || item->Price() < best->Price() || (item->Price() == best->Price() && engine::Random::Value() < 0.5f)) {
        best = item;
      }
    }
    if (best) return best;
  }
  return nullptr;
}

CustomizationItemPtr ShopModule::GetNextFreeCustomizationItem(bool shouldProgress, int& unlockProgressCurrent,
                                                              int& unlockProgressTotal) {
  if (!configuration) {
    engine::Log::Error(NOT_CONFIGURED_ERROR);
    return nullptr;
  }
  if (unlockProgressTotal <= 0) {
    configuration->GetFreeUnlockProgress(saveData.nextFreeUnlockProgress, unlockProgressCurrent, unlockProgressTotal);
  }
  CustomizationItemPtr target;
  if (saveData.nextFreeUnlock && !saveData.nextFreeUnlock->empty()) {
    target = GetCustomizationByID(*saveData.nextFreeUnlock);
    // A stored target that is unlocked (bought meanwhile, or made free) gives way to a new one.
    if (target && IsCustomizationUnlocked(*target)) target.reset();
  }
  bool recordChanged = false;
  if (!target) {
    target = ChooseFreeUnlockTarget();
    if (!target) return nullptr;
    saveData.nextFreeUnlock = target->ID();
    recordChanged = true;
  }
  if (shouldProgress) {
    ++saveData.nextFreeUnlockProgress;
    recordChanged = true;
    if (unlockProgressCurrent + 1 >= unlockProgressTotal) {
      UnlockCustomizationItem(*target, configuration->AutoSaveFreeUnlockProgress());
      if (AnalyticsModule* analytics = NaloTemplate::Analytics()) {
        analytics->ContentUnlockedEvent(target->Category() + "_" + target->name(), 0, ActiveLevelIndex());
      }
      return target;
    }
  }
  if (recordChanged && configuration->AutoSaveFreeUnlockProgress()) SaveSettings();
  return target;
}

}  // namespace nalo
