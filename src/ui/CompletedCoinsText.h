#pragma once
// CompletedCoinsText: the "+N" label of the level-completed menu that tells how many coins the
// won level banked (game/LevelCoins writes it). A component beside a Label anywhere under the
// completed menu; hidden until a level writes it.

#include <cstdint>
#include <string_view>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace nalo {

class CompletedCoinsText : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "CompletedCoinsText";
  static void Describe(engine::FieldTable&) {}

  // Shows "+amount" on the completed menu of the running template; an amount of 0 or less
  // hides the label. Nothing without a completed menu that carries one.
  static void Show(int64_t amount);
  // The label's text as shown ("" while hidden), for tests.
  [[nodiscard]] static std::string_view Shown();

 private:
  [[nodiscard]] static CompletedCoinsText* Find();
};

}  // namespace nalo
