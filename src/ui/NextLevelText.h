#pragma once
// NextLevelText: the main menu's "LEVEL n" label, the number of the level its start button
// plays. It counts as the HUD's level label does (every level played since the progress was
// made, plus one), so the two agree, and it keeps counting once the catalogue has been played
// through and the levels come at random. A component beside a Label anywhere under the main
// menu; the menu's show hook writes it.

#include <string_view>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace nalo {

class NextLevelText : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "NextLevelText";
  static void Describe(engine::FieldTable&) {}

  // Writes "LEVEL n" on the main menu of the running template; nothing without a main menu
  // that carries one.
  static void Refresh();
};

}  // namespace nalo
