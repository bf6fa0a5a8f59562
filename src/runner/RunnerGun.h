#pragma once
// RunnerGun: the runner's shot. A hit on a ShotTarget deals the gun's damage (1 plus the idle
// upgrade Power's level, set on the first frame) times one for the runner and one for each member
// of its crowd, times `damageFactor` (2 while the DOUBLE SHOT power-up lasts).

#include "kit/ShootRaycast.h"

#include <string_view>

namespace nalo {

class RunnerGun : public ShootRaycast {
 public:
  static constexpr std::string_view TypeName = "RunnerGun";
  static void Describe(engine::FieldTable& f);

  float damageFactor = 1.f;

  // The damage one shot deals now.
  [[nodiscard]] float ShotDamage() const;

 protected:
  void OnStart() override;
  void OnRaycastHit(const engine::RaycastHit& hit) override;
};

}  // namespace nalo
