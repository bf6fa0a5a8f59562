#pragma once
// DoorDowngrade: a downgrade door. Passing through it lowers the shield's size step, narrows
// the shield and runs the shield's loss test (ShieldController).

#include "engine/scene/Component.h"
#include "game/GameInterfaces.h"

#include <string_view>

namespace nalo {

class DoorDowngrade : public engine::Component, public IDoorDowngrade {
 public:
  static constexpr std::string_view TypeName = "DoorDowngrade";

  void DowngradeInteract() override;
};

}  // namespace nalo
