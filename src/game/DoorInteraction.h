#pragma once
// DoorInteraction: an upgrade door. Passing through it raises the shield's size step and widens
// the shield (ShieldController).

#include "engine/scene/Component.h"
#include "game/GameInterfaces.h"

#include <string_view>

namespace nalo {

class DoorInteraction : public engine::Component, public IDoorUpgrade {
 public:
  static constexpr std::string_view TypeName = "DoorInteraction";

  void UpgradeInteract() override;
};

}  // namespace nalo
