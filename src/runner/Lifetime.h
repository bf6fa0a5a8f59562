#pragma once
// Lifetime: its object goes `seconds` of game time after it first runs (a muzzle flash, a
// pick-up's sparkle).

#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace nalo {

class Lifetime : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Lifetime";
  static void Describe(engine::FieldTable& f);

  float seconds = 1.f;

 protected:
  void OnStart() override;

 private:
  engine::StagedRoutine EndRoutine();
};

}  // namespace nalo
