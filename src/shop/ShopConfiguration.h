#pragma once
// ShopConfiguration: the shop's catalogue and settings, made by designers and handed to the
// shop module at start-up ("Default Shop Config", then "ShopConfiguration"): the tabs (one per
// item category, each with the item worn by default and the items for sale), the player ranks,
// the free-unlock intervals and the shop menu's settings. docs/shop.md shows a whole file.
//
//   {"type": "ShopConfiguration", "fields": {
//     "m_tabs": [{"Category": "Hats", "Icon": "shop/icons/tab_hats.png",
//                 "DefaultItem": "shop/items/hats/NoHat.asset.json",
//                 "Items": ["shop/items/hats/Cap.asset.json", "shop/items/hats/Crown.asset.json"]}],
//     "m_ranks": [{"Name": "ROOKIE", "Icon": "shop/icons/rank_1.png", "ProgressToNext": 2}],
//     "freeUnlockIntervals": [4, 8, 12], "m_shopScene": ""}}

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "shop/CustomizationItem.h"

namespace nalo {

class ShopConfiguration : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "ShopConfiguration";
  static void Describe(engine::FieldTable& f);

  struct TabHolder {
    std::string Category;              // the category of every item of this tab
    int64_t RandomUnlockPrice = 0;     // above 0: the tab sells a random locked item at this base price
    double RandomUnlockPriceMultiplier = 1;  // applied once per priced item of the tab already unlocked
    std::shared_ptr<engine::Texture> Icon;   // the tab button's icon
    CustomizationItemPtr DefaultItem;        // worn when nothing else of the category is; always unlocked
    std::vector<CustomizationItemPtr> Items;  // for sale, in display order

    static void Describe(engine::FieldTable& f);
  };

  struct RankData {
    std::string Name;
    std::shared_ptr<engine::Texture> Icon;
    int32_t ProgressToNext = 0;  // purchases that lead from this rank to the next

    static void Describe(engine::FieldTable& f);
  };

  [[nodiscard]] std::vector<TabHolder>& Tabs() { return m_tabs; }
  [[nodiscard]] const std::vector<TabHolder>& Tabs() const { return m_tabs; }
  [[nodiscard]] float ShopItemWidth() const { return m_shopItemWidth; }  // UI units
  [[nodiscard]] const std::vector<RankData>& Ranks() const { return m_ranks; }
  [[nodiscard]] const engine::Color& MaxRankColor() const { return m_maxRankColor; }
  // Whether free-unlock progress, free unlocks and the next-unlock panel's equip are written to
  // "configuration.dat" at once, or only with the next save.
  [[nodiscard]] bool AutoSaveFreeUnlockProgress() const { return m_autoSaveFreeUnlockProgress; }
  // The remote value naming how many coins a rewarded video pays in the shop.
  [[nodiscard]] const std::string& VideoAdForCoinsRemoteKey() const { return m_videoAdForCoinsAmountRemoteKey; }
  // That payment while no remote value is present (always, as nothing fills remote values).
  [[nodiscard]] int32_t VideoAdForCoinsDefaultAmount() const { return m_videoAdForCoinsDefaultAmount; }
  [[nodiscard]] const std::vector<int32_t>& FreeUnlockIntervals() const { return freeUnlockIntervals; }

  // The name of the scene that holds the shop menu, or empty when the shop is a menu of the
  // current scene. The first read compares it with the build's scene list: a name the list
  // lacks is logged once and reads as empty from then on.
  [[nodiscard]] const std::string& ShopScene();

  // Splits a total of free-unlock steps into the steps done in the current interval and that
  // interval's length; the last interval repeats for ever.
  void GetFreeUnlockProgress(int totalFreeUnlockProgress, int& unlockProgressCurrent, int& unlockProgressTotal) const;
  // Replaces intervals of 0 or less (which would never end) by 1, and an empty list by {1},
  // with one error line naming the file. True when the intervals were fine.
  bool ValidateFreeUnlockIntervals();

  // Sets the price of the j-th item of every tab to prices[j]; items past the list keep theirs.
  void UpdatePrices(std::span<const int64_t> prices);

  // For tools and tests that build catalogues in code.
  void SetRanks(std::vector<RankData> ranks) { m_ranks = std::move(ranks); }
  void SetFreeUnlockIntervals(std::vector<int32_t> intervals) { freeUnlockIntervals = std::move(intervals); }
  void SetShopScene(std::string_view scene) {
    m_shopScene = scene;
    shopSceneValidated = false;
  }
  void SetAutoSaveFreeUnlockProgress(bool autoSave) { m_autoSaveFreeUnlockProgress = autoSave; }

 private:
  std::vector<TabHolder> m_tabs;
  float m_shopItemWidth = 150;
  std::vector<RankData> m_ranks;  // lowest first; empty: the shop shows no rank
  engine::Color m_maxRankColor{1.f, 0.92156863f, 0.015686275f, 1.f};
  std::vector<int32_t> freeUnlockIntervals{4, 8, 12};
  bool m_autoSaveFreeUnlockProgress = true;
  std::string m_shopScene;
  bool shopSceneValidated = false;  // run time only
  std::string m_videoAdForCoinsAmountRemoteKey = "shop_reward";
  int32_t m_videoAdForCoinsDefaultAmount = 500;  // coins
};

}  // namespace nalo
