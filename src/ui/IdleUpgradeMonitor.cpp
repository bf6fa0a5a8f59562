/*
 * Sells the levels of one idle upgrade. OnCreate parses the cost list and wires the button;
 * PrepareUI redraws the widget from the stored level and the coin balance. ButtonUpgrade either
 * pays and calls Upgrade, or requests a rewarded ad whose callback calls the same Upgrade. The
 * level isn't cached here but read through IdleUpgrades at each use, so the cost moves on as soon
 * as the level is raised.
 */
#include "ui/IdleUpgradeMonitor.h"

#include "core/NaloTemplate.h"
#include "engine/data/Describe.h"
#include "engine/haptics/Haptics.h"
#include "progression/GalleryModule.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "shop/ShopModule.h"
#include "ui/UIModule.h"

namespace nalo {
namespace {

constexpr std::string_view kUpgradeTrigger = "Upgrade";
constexpr std::string_view kRewardedPlacement = "idle_upgrade";
constexpr std::string_view kCurrency = "coin";

}  // namespace

void IdleUpgradeMonitor::Describe(engine::FieldTable& f) {
  f.Add("UpgradeType", &IdleUpgradeMonitor::UpgradeType)
      .Add("Text_Level", &IdleUpgradeMonitor::Text_Level)
      .Add("Text_Cost", &IdleUpgradeMonitor::Text_Cost)
      .Add("Text_UpgradeButton", &IdleUpgradeMonitor::Text_UpgradeButton)
      .Add("Image_UpgradeAdIcon", &IdleUpgradeMonitor::Image_UpgradeAdIcon)
      .Add("Button_Upgrade", &IdleUpgradeMonitor::Button_Upgrade);
}

void IdleUpgradeMonitor::OnCreate() {
  const AnalyticsModule* analytics = NaloTemplate::Analytics();
  const std::string costs = analytics != nullptr
                                ? analytics->GetRemoteStringValue(IdleUpgrades::COST_ORDER_REMOTE_KEY,
                                                                  IdleUpgrades::DEFAULT_COST_ORDER)
                                : std::string(IdleUpgrades::DEFAULT_COST_ORDER);
  _costOrder = IdleUpgrades::ParseCostOrder(costs);
  _animator.Reset(GetComponent<engine::Animator>());
  ANIMATOR_TRIGGER_UPGRADE = engine::Animator::StringToHash(kUpgradeTrigger);
  if (engine::Button* button = Button_Upgrade.Get()) {
    // The click may come when the widget is gone, so the handler holds a Ref and does nothing once
    // that resolves to null.
    button->onClick.Add([self = engine::Ref<IdleUpgradeMonitor>(this)] {
      if (IdleUpgradeMonitor* monitor = self.Get()) monitor->ButtonUpgrade();
    });
  }
  PrepareUI();
}

void IdleUpgradeMonitor::OnEnable() {
  if (ShopModule* shop = NaloTemplate::Shop()) {
    coinListener = shop->IncrementCoinEvent.Add([self = engine::Ref<IdleUpgradeMonitor>(this)] {
      if (IdleUpgradeMonitor* monitor = self.Get()) monitor->PrepareUI();
    });
  }
  // Catches up with coins that changed while the widget was off and not subscribed.
  PrepareUI();
}

void IdleUpgradeMonitor::OnDisable() {
  // A coinListener of 0 means OnEnable found no shop, so there is nothing to remove.
  if (ShopModule* shop = NaloTemplate::Shop(); shop != nullptr && coinListener != 0) {
    shop->IncrementCoinEvent.Remove(coinListener);
  }
  coinListener = 0;
}

bool IdleUpgradeMonitor::_isCoinEnough() const {
  const ShopModule* shop = NaloTemplate::Shop();
  return shop != nullptr && shop->Coins() >= _upgradeCost();
}

void IdleUpgradeMonitor::PrepareUI() {
  const bool enough = _isCoinEnough();
  // Stored levels count from 0, so 0 reads "LEVEL 1". The cast comes before the + 1 to keep the
  // sum from overflowing int32_t.
  if (engine::Label* level = Text_Level.Get()) level->SetNumber("LEVEL ", static_cast<long long>(_currentLevel()) + 1);
  if (engine::Label* cost = Text_Cost.Get()) cost->SetNumber("", _upgradeCost());
  if (engine::Label* caption = Text_UpgradeButton.Get()) caption->SetText(enough ? "UPGRADE" : "GET");
  if (engine::GameObject* icon = Image_UpgradeAdIcon.Get()) icon->SetActive(!enough);
}

void IdleUpgradeMonitor::ButtonUpgrade() {
  if (_isCoinEnough()) {
    // Can't be null here: _isCoinEnough is true only when there is a shop.
    ShopModule& shop = *NaloTemplate::Shop();
    // Taken before Upgrade raises the level; afterwards _upgradeCost would give the next level's
    // price, and the event below must report the one paid.
    const int32_t cost = _upgradeCost();
    shop.IncrementCoins(-static_cast<int64_t>(cost), true);
    if (UIModule* ui = NaloTemplate::UI()) ui->SetTotalCoins(shop.Coins(), true);
    Upgrade();
    if (AnalyticsModule* analytics = NaloTemplate::Analytics()) {
      const GalleryModule* gallery = NaloTemplate::Gallery();
      // Read after Upgrade, so the event carries the new level: a purchase at stored level 2
      // reports 3.
      analytics->UpgradePurchasedEvent(IdleUpgrades::Name(UpgradeType), _currentLevel(),
                                       gallery != nullptr ? gallery->ActiveLevelIndex() : 0, kCurrency, cost,
                                       shop.Coins());
    }
    return;
  }
  if (AdsModule* ads = NaloTemplate::Ads()) {
    ads->ShowRewardedAd(
        [self = engine::Ref<IdleUpgradeMonitor>(this)](const AdsModule::RewardedAdReward&) {
          if (IdleUpgradeMonitor* monitor = self.Get()) monitor->Upgrade();
        },
        kRewardedPlacement);
  }
}

void IdleUpgradeMonitor::Upgrade() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ANIMATOR_TRIGGER_UPGRADE);
  if (UIModule* ui = NaloTemplate::UI()) ui->PlayCelebrationParticles();
  engine::Haptics::Play(engine::HapticType::Success);
  IdleUpgrades::IncrementLevel(UpgradeType);
  // Needed although coin changes redraw too: the payment came before the level rose, and the ad
  // path touches no coins.
  PrepareUI();
}

}  // namespace nalo
