#pragma once
// ShotTarget: the wall across the road that the runner must shoot down. It takes `health` of
// damage (its label shows what is left, rounded up); at none left it topples and sinks, and its
// `blockers` (the damage volume in front of it, its solid body) switch off, so the runner runs
// on past it. Reached standing, its damage volume kills the runner.

#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "kit/Damage.h"

#include <string_view>
#include <vector>

namespace nalo {

class ShotTarget : public NaloDamageableBehaviour {
 public:
  static constexpr std::string_view TypeName = "ShotTarget";
  static void Describe(engine::FieldTable& f);
  static constexpr float kFallSeconds = 0.5f;

  float health = 10.f;
  engine::Ref<engine::WorldText> healthLabel;
  std::vector<engine::Ref<engine::Collider>> blockers;
  engine::Ref<engine::GameObject> model;  // what topples

  using NaloDamageableBehaviour::TakeDamage;
  void TakeDamage(float damage) override;

  [[nodiscard]] bool broken() const { return broken_; }

 protected:
  void OnStart() override;

 private:
  void ShowHealth();

  bool broken_ = false;
};

}  // namespace nalo
