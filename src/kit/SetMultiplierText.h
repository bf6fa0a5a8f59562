#pragma once
// SetMultiplierText: writes its Multiplier's text ("+3", "2x") on a label of the gate. The label
// is written when the gate comes into the level (a gate is a prefab instance, and a scene file
// can change the instance's Multiplier but not a text on the prefab's child) and by Refresh after
// an edit; nothing changes it while the level plays.

#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/Multiplier.h"

#include <string_view>

namespace nalo {

class SetMultiplierText : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "SetMultiplierText";
  static void Describe(engine::FieldTable& f);

  engine::Ref<Multiplier> multiplier;
  engine::Ref<engine::WorldText> text;

  void Refresh();

 protected:
  void OnCreate() override { Refresh(); }
};

}  // namespace nalo
