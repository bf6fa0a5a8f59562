/*
 * Describes the catalogue's fields for loading and holds the rules that work on them: checking the
 * shop scene, splitting free-unlock progress into intervals, repairing those intervals and
 * repricing items. The scene check and the interval repair change the configuration itself, so
 * later reads see the corrected values.
 */
#include "shop/ShopConfiguration.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/SceneManager.h"

namespace nalo {

void ShopConfiguration::Describe(engine::FieldTable& f) {
  f.Add("m_tabs", &ShopConfiguration::m_tabs)
      .Add("m_shopItemWidth", &ShopConfiguration::m_shopItemWidth)
      .Add("m_ranks", &ShopConfiguration::m_ranks)
      .Add("m_maxRankColor", &ShopConfiguration::m_maxRankColor)
      .Add("freeUnlockIntervals", &ShopConfiguration::freeUnlockIntervals)
      .Add("m_autoSaveFreeUnlockProgress", &ShopConfiguration::m_autoSaveFreeUnlockProgress)
      .Add("m_shopScene", &ShopConfiguration::m_shopScene)
      .Add("m_videoAdForCoinsAmountRemoteKey", &ShopConfiguration::m_videoAdForCoinsAmountRemoteKey)
      .Add("m_videoAdForCoinsDefaultAmount", &ShopConfiguration::m_videoAdForCoinsDefaultAmount);
}

void ShopConfiguration::TabHolder::Describe(engine::FieldTable& f) {
  f.Add("Category", &TabHolder::Category)
      .Add("RandomUnlockPrice", &TabHolder::RandomUnlockPrice)
      .Add("RandomUnlockPriceMultiplier", &TabHolder::RandomUnlockPriceMultiplier)
      .Add("Icon", &TabHolder::Icon)
      .Add("DefaultItem", &TabHolder::DefaultItem)
      .Add("Items", &TabHolder::Items);
}

void ShopConfiguration::RankData::Describe(engine::FieldTable& f) {
  f.Add("Name", &RankData::Name).Add("Icon", &RankData::Icon).Add("ProgressToNext", &RankData::ProgressToNext);
}

const std::string& ShopConfiguration::ShopScene() {
  if (shopSceneValidated) return m_shopScene;
  if (!m_shopScene.empty()) {
    const engine::SceneManager* scenes = engine::SceneManager::TryCurrent();
    // Without a scene manager the name cannot be confirmed, so it is dropped just like an unknown
    // one. The result is final until SetShopScene puts a name in and clears the flag.
    if (scenes == nullptr || scenes->BuildIndexOf(m_shopScene) < 0) {
      engine::Log::Error("NaloTemplate.UI has the following 'Shop Scene' but it is not added to the Build Settings: " +
                         m_shopScene);
      m_shopScene.clear();
    }
  }
  shopSceneValidated = true;
  return m_shopScene;
}

// Walks the intervals, taking each finished one off p. With 4, 8, 12 a total of 17 leaves 13, then
// 5, giving 5 of 12; a total of 4 has just finished the first interval and gives 0 of 8.
void ShopConfiguration::GetFreeUnlockProgress(int p, int& current, int& total) const {
  current = p;
  // Intervals are validated when the shop takes the configuration; one not yet validated still
  // ends its walk (an interval below 1 counts as 1).
  size_t i = 0;
  for (;;) {
    // An empty list acts as a single interval of 1, and the test on i + 1 below then ends the walk
    // before any element is read.
    const int interval = freeUnlockIntervals.empty() ? 1 : std::max(freeUnlockIntervals[i], 1);
    if (p < interval) {
      total = interval;
      return;
    }
    // With 4, 8, 12 a total of 30 arrives here as 18, and 18 % 12 gives 6 of 12.
    if (i + 1 >= freeUnlockIntervals.size()) {
      // The last interval repeats: skip its whole repetitions at once.
      p %= interval;
      current = p;
      total = interval;
      return;
    }
    p -= interval;
    current = p;
    ++i;
  }
}

bool ShopConfiguration::ValidateFreeUnlockIntervals() {
  const bool empty = freeUnlockIntervals.empty();
  const bool nonPositive =
      std::any_of(freeUnlockIntervals.begin(), freeUnlockIntervals.end(), [](int32_t v) { return v <= 0; });
  if (!empty && !nonPositive) return true;
  engine::Log::Error("{}: freeUnlockIntervals must hold steps above 0; {} replaced by 1", path().empty() ? name() : path(),
                     empty ? "an empty list is" : "every value of 0 or less is");
  // The 1 is added only to an empty list; the loop after it raises values of 0 or less in a filled
  // list, so 4, 0, 12 becomes 4, 1, 12 and keeps its length.
  if (empty) freeUnlockIntervals.push_back(1);
  for (int32_t& v : freeUnlockIntervals) v = std::max(v, 1);
  return false;
}

// The price list starts again at its first entry for each tab, and default items are not touched
// through DefaultItem. Two prices for a tab of three items leave the third as it was.
void ShopConfiguration::UpdatePrices(std::span<const int64_t> prices) {
  for (TabHolder& tab : m_tabs) {
    const size_t n = std::min(tab.Items.size(), prices.size());
    for (size_t j = 0; j < n; ++j) {
      // An empty slot is skipped but still uses up its price, so the items after it keep their
      // positions in the list.
      if (tab.Items[j]) tab.Items[j]->UpdatePrice(prices[j]);
    }
  }
}

}  // namespace nalo
