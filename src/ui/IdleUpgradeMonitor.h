#pragma once
// IdleUpgradeMonitor: the widget that sells one idle upgrade (shop/IdleUpgrades.h): a level
// label ("LEVEL " and the next level), the cost of that level and a button. With enough coins
// the button reads "UPGRADE" and buys the level; without, it reads "GET", shows the video icon
// and asks for a rewarded ad that would grant the level (ads are off here, so nothing comes of
// it). Every widget that is switched on follows the coins through the shop's IncrementCoinEvent,
// so a purchase with one refreshes the others.
//
//   {"type": "IdleUpgradeMonitor", "fields": {"UpgradeType": "Power", "Text_Level": {"ref": "power-level"},
//     "Text_Cost": {"ref": "power-cost"}, "Text_UpgradeButton": {"ref": "power-caption"},
//     "Image_UpgradeAdIcon": {"ref": "power-ad-icon"}, "Button_Upgrade": {"ref": "power-button"}}}

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shop/IdleUpgrades.h"

namespace nalo {

class IdleUpgradeMonitor : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "IdleUpgradeMonitor";
  static void Describe(engine::FieldTable& f);

  IdleUpgradeType UpgradeType = IdleUpgradeType::Health;
  engine::Ref<engine::Label> Text_Level;
  engine::Ref<engine::Label> Text_Cost;
  engine::Ref<engine::Label> Text_UpgradeButton;
  engine::Ref<engine::GameObject> Image_UpgradeAdIcon;
  // The button whose click is ButtonUpgrade.
  engine::Ref<engine::Button> Button_Upgrade;

  [[nodiscard]] int32_t _currentLevel() const { return IdleUpgrades::Level(UpgradeType); }
  [[nodiscard]] int32_t _upgradeCost() const { return IdleUpgrades::CostAtLevel(_costOrder, _currentLevel()); }
  [[nodiscard]] bool _isCoinEnough() const;
  [[nodiscard]] const std::vector<int32_t>& CostOrder() const { return _costOrder; }

  // Writes the three labels and shows the video icon exactly when the coins do not suffice.
  void PrepareUI();
  // The button's click: buys the next level with coins, or asks for a rewarded ad.
  void ButtonUpgrade();
  // Grants one level: the "Upgrade" trigger, confetti, a success haptic, the stored level + 1.
  void Upgrade();

 protected:
  // Reads the costs (the remote value or its default), finds the animator, wires the button.
  void OnCreate() override;
  // Follows the coins while switched on.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Animator> _animator;
  int ANIMATOR_TRIGGER_UPGRADE = 0;
  std::vector<int32_t> _costOrder{100, 200, 300};
  uint64_t coinListener = 0;
};

}  // namespace nalo
