#pragma once
// The runner's timed power-ups and their pick-ups. A PowerUpPickup gives the scene's
// PowerUpUser a RunnerPowerUp of its kind when the runner runs into it:
//
//   Shield       "SHIELD"       damage does nothing while it lasts
//   DoubleShot   "DOUBLE SHOT"  each shot deals twice its damage
//
// Two power-ups of one kind are the same effect: picking one up while it lasts restarts its time.

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/PowerUpUser.h"
#include "kit/Timer.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace nalo {

class RunnerPlayer;
class RunnerGun;

enum class RunnerPowerUpKind { Shield = 0, DoubleShot = 1 };

class RunnerPowerUp final : public IPowerUp {
 public:
  RunnerPowerUp(RunnerPowerUpKind kind, float seconds, RunnerPlayer* player, RunnerGun* gun);

  [[nodiscard]] RunnerPowerUpKind kind() const { return kind_; }
  [[nodiscard]] std::string EffectText() const override;
  void OnLoad() override { Switch(true); }
  void OnUnload() override { Switch(false); }
  [[nodiscard]] bool Equals(const IPowerUp& other) const override;

  [[nodiscard]] bool Stopped() const override { return timer_.Stopped(); }
  void Tick(float deltaTime) override { timer_.Tick(deltaTime); }
  void Restart() override { timer_.Restart(); }

 private:
  void Switch(bool on);

  RunnerPowerUpKind kind_;
  Timer timer_;
  engine::Ref<RunnerPlayer> player_;
  engine::Ref<RunnerGun> gun_;
};

class PowerUpPickup : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "PowerUpPickup";
  static void Describe(engine::FieldTable& f);

  RunnerPowerUpKind kind = RunnerPowerUpKind::Shield;
  float seconds = 4.f;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool taken_ = false;
};

}  // namespace nalo

template <>
struct engine::EnumNames<nalo::RunnerPowerUpKind> {
  static constexpr std::array<std::pair<nalo::RunnerPowerUpKind, std::string_view>, 2> entries{
      {{nalo::RunnerPowerUpKind::Shield, "Shield"}, {nalo::RunnerPowerUpKind::DoubleShot, "DoubleShot"}}};
};
