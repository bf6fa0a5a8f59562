#pragma once
// ObstacleInteraction: an obstacle on the track. Running into it does what a downgrade door
// does: size step down, narrower shield, loss test. It acts each time the cannon enters it.

#include "engine/scene/Component.h"
#include "game/GameInterfaces.h"

#include <string_view>

namespace nalo {

class ObstacleInteraction : public engine::Component, public IObstacleInteractable {
 public:
  static constexpr std::string_view TypeName = "ObstacleInteraction";

  void ObstacleInteract() override;
};

}  // namespace nalo
