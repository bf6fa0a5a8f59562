#pragma once
// HudShieldValue: the HUD's shield display, a shield icon and the shield's value beside the coin
// counter. The level's game code hands it the value whenever it changes; the display pulses on
// each change after the first, and stays hidden in levels that have no shield.
//
//   {"type": "HudShieldValue", "fields": {"valueText": {"ref": "hud-shield-text"},
//     "pulse": {"ref": "hud-shield-pulse"}}}
//
// Its object starts inactive in the template's data; Show makes it active, Hide inactive again.

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <string_view>

namespace nalo {

class HudShieldValue : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "HudShieldValue";
  static void Describe(engine::FieldTable& f) {
    f.Add("valueText", &HudShieldValue::valueText).Add("pulse", &HudShieldValue::pulse);
  }

  // Shows `value`; a change of a value already shown pulses.
  void Show(int value);
  // Hidden until the next Show; the next value is written without a pulse.
  void Hide();
  // The value on display; empty while hidden.
  [[nodiscard]] std::optional<int> shown() const { return shown_; }

  engine::Ref<engine::Label> valueText;
  engine::Ref<engine::RectTransform> pulse;  // scaled up and back on a change

 private:
  std::optional<int> shown_;
};

}  // namespace nalo
