#pragma once
// RunnerPlayer: the runner of the runner levels, a DamageablePlayer that can take a few hits.
// It survives `hitsSurvived` hits plus one per level of the idle upgrade Health, each hit
// pulsing the model; the next one kills it: the "Die" trigger, the level failed, and a moment
// later its ragdoll opens and is pushed back. While shielded (a power-up) damage does nothing.
// A won level makes it jump ("Jump").

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/runtime/StagedRoutine.h"
#include "kit/Damage.h"
#include "kit/Ragdoll.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace nalo {

class RunnerPlayer : public DamageablePlayer {
 public:
  static constexpr std::string_view TypeName = "RunnerPlayer";
  static void Describe(engine::FieldTable& f);
  static constexpr float kRagdollDelay = 0.25f;  // seconds of the "Die" pose before physics takes over

  int hitsSurvived = 0;
  engine::Ref<Ragdoll> ragdoll;
  glm::vec3 deathPush{0.f, 300.f, -250.f};  // force on every ragdoll body for one step
  engine::Ref<engine::GameObject> model;         // pulses on a survived hit
  engine::Ref<engine::GameObject> shieldBubble;  // shown while shielded

  using DamageablePlayer::TakeDamage;
  void TakeDamage(float damage) override;
  void SetShielded(bool shielded);

  [[nodiscard]] int hitsLeft() const { return hitsLeft_; }
  [[nodiscard]] bool dead() const { return dead_; }
  [[nodiscard]] bool shielded() const { return shielded_; }

 protected:
  void OnCreate() override;
  void OnLevelFinished(bool success) override;

 private:
  engine::StagedRoutine FallRoutine();

  int hitsLeft_ = 0;
  bool dead_ = false;
  bool won_ = false;
  bool shielded_ = false;
};

}  // namespace nalo
