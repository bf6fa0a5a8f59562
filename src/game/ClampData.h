#pragma once
// ClampData: the cannon's allowed sideways ranges, one per shield size step, shared by
// CannonController (which clamps the cannon's world x to the current range every frame in play)
// and ShieldController (which resets the step to 0 at the start of each level; doors and
// obstacles move it between 0 and 5, so the list holds at least six ranges).
//
//   {"type": "ClampData", "fields": {"upgradeClampValues": [[-2.35, 2.35], ...], "clampValue": 0}}
//
// It is an asset: every scene that names the file shares one copy for the whole run, and
// `clampValue` keeps its value across scene loads until ShieldController resets it.

#include "engine/data/Describe.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace nalo {

class ClampData : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "ClampData";
  static void Describe(engine::FieldTable& f) {
    f.Add("upgradeClampValues", &ClampData::upgradeClampValues).Add("clampValue", &ClampData::clampValue);
  }

  // The range of the current step, or null when `clampValue` is outside the list.
  [[nodiscard]] const glm::vec2* CurrentRange() const {
    if (clampValue < 0 || clampValue >= static_cast<int>(upgradeClampValues.size())) return nullptr;
    return &upgradeClampValues[static_cast<size_t>(clampValue)];
  }

  // Per size step, the cannon's world x range as (minimum, maximum).
  std::vector<glm::vec2> upgradeClampValues;
  int clampValue = 0;  // the current size step, 0 (narrowest shield) to 5
};

}  // namespace nalo
