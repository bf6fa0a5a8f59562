#pragma once
// GateInteractor: the cannon's sensor for gate doors, on an object with a trigger collider that
// moves with the cannon. When it enters a door's volume: an upgrade door widens the shield, a
// downgrade door narrows it, the door's gate (its parent's GateBehaviour) closes all its doors,
// and a door with CPIBallSpawn releases five balls. Keep its volume narrow, so that the door
// under the cannon's centre is the one that acts.

#include "engine/scene/Component.h"

#include <string_view>

namespace nalo {

class GateInteractor : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "GateInteractor";

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace nalo
