#pragma once
// GateBehaviour: a gate, the parent object of its doors. `gateColliders` lists the trigger
// volumes of all its doors; the first door the cannon passes through disables them all, so a
// gate acts once (GateInteractor).

#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>
#include <vector>

namespace nalo {

class GateBehaviour : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "GateBehaviour";
  static void Describe(engine::FieldTable& f) { f.Add("gateColliders", &GateBehaviour::gateColliders); }

  // Disables every listed collider.
  void DisableDoors() const {
    for (const auto& door : gateColliders) {
      if (door) door->SetEnabled(false);
    }
  }

  std::vector<engine::Ref<engine::Collider>> gateColliders;
};

}  // namespace nalo
