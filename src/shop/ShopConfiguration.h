#pragma once
// ShopConfiguration: the shop's designer-made settings, handed to the shop module at start-up
// ("Default Shop Config", then "ShopConfiguration"). It holds the settings the coin store acts
// on; the catalogue (tabs, items, ranks) joins it with the shop menu.
//
//   {"type": "ShopConfiguration", "fields": {"m_autoSaveFreeUnlockProgress": true,
//     "m_videoAdForCoinsAmountRemoteKey": "shop_reward", "m_videoAdForCoinsDefaultAmount": 500}}

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/Describe.h"

namespace nalo {

class ShopConfiguration : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "ShopConfiguration";
  static void Describe(engine::FieldTable& f) {
    f.Add("m_autoSaveFreeUnlockProgress", &ShopConfiguration::m_autoSaveFreeUnlockProgress)
        .Add("m_videoAdForCoinsAmountRemoteKey", &ShopConfiguration::m_videoAdForCoinsAmountRemoteKey)
        .Add("m_videoAdForCoinsDefaultAmount", &ShopConfiguration::m_videoAdForCoinsDefaultAmount);
  }

  // Whether free-unlock progress, free unlocks and the next-unlock panel's equip are written to
  // "configuration.dat" at once, or only with the next save.
  [[nodiscard]] bool AutoSaveFreeUnlockProgress() const { return m_autoSaveFreeUnlockProgress; }
  // The remote value naming how many coins a rewarded video pays in the shop.
  [[nodiscard]] const std::string& VideoAdForCoinsRemoteKey() const { return m_videoAdForCoinsAmountRemoteKey; }
  // That payment while no remote value is present (always, as nothing fills remote values).
  [[nodiscard]] int32_t VideoAdForCoinsDefaultAmount() const { return m_videoAdForCoinsDefaultAmount; }

 private:
  bool m_autoSaveFreeUnlockProgress = true;
  std::string m_videoAdForCoinsAmountRemoteKey = "shop_reward";
  int32_t m_videoAdForCoinsDefaultAmount = 500;  // coins
};

}  // namespace nalo
