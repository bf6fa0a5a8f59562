#pragma once
// PowerUpLabelExpiry: takes a power-up's labels off the HUD when the effect runs out: every
// label under `container` (the PowerUpUI's) that shows the removed effect's text goes (a renewed
// effect may have several).

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "kit/PowerUpSubscription.h"
#include "kit/PowerUpUser.h"

#include <string_view>

namespace nalo {

class PowerUpLabelExpiry : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "PowerUpLabelExpiry";
  static void Describe(engine::FieldTable& f);

  engine::Ref<PowerUpUser> user;
  engine::Ref<engine::GameObject> container;

 protected:
  void OnCreate() override;
  void OnDestroy() override { removed_.Unsubscribe(); }

 private:
  void RemoveLabels(const IPowerUp& effect);

  PowerUpSubscription removed_;
};

}  // namespace nalo
