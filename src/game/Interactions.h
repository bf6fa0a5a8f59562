#pragma once
// Interactions: the cannon's sensor for the track's other objects, on an object with a trigger
// collider that moves with the cannon. Entering an obstacle narrows the shield, an invader's
// contact volume loses the level (0.1 s later), and the end line stops the cannon.

#include "engine/scene/Component.h"

#include <string_view>

namespace nalo {

class Interactions : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Interactions";

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace nalo
