/*
 * Turns a pick-up touched by the player into a timed effect on its shield or gun. The pick-up
 * builds the effect from the components of the object that touched it and hands it to the
 * PowerUpUser; the effect acts through Switch.
 */
#include "runner/RunnerPowerUp.h"

#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "kit/KitNames.h"
#include "runner/RunnerGun.h"
#include "runner/RunnerPlayer.h"

namespace nalo {

RunnerPowerUp::RunnerPowerUp(RunnerPowerUpKind kind, float seconds, RunnerPlayer* player, RunnerGun* gun)
    : kind_(kind), timer_(seconds), player_(player), gun_(gun) {
  timer_.Start();
}

std::string RunnerPowerUp::EffectText() const { return kind_ == RunnerPowerUpKind::Shield ? "SHIELD" : "DOUBLE SHOT"; }

bool RunnerPowerUp::Equals(const IPowerUp& other) const {
  // Kind alone decides: two shields are equal whatever their seconds or player.
  const auto* same = dynamic_cast<const RunnerPowerUp*>(&other);
  return same != nullptr && same->kind_ == kind_;
}

void RunnerPowerUp::Switch(bool on) {
  if (kind_ == RunnerPowerUpKind::Shield) {
    if (RunnerPlayer* player = player_.Get()) player->SetShielded(on);
  } else if (RunnerGun* gun = gun_.Get()) {
    // Assigns fixed values instead of multiplying, so switching on twice still gives 2 and one
    // switch off restores 1.
    gun->damageFactor = on ? 2.f : 1.f;
  }
}

void PowerUpPickup::Describe(engine::FieldTable& f) {
  f.Add("kind", &PowerUpPickup::kind).Add("seconds", &PowerUpPickup::seconds);
}

void PowerUpPickup::OnTriggerEnter(engine::Collider& other) {
  PowerUpUser* user = PowerUpUser::Instance();
  if (taken_ || user == nullptr || !other.gameObject().CompareTag(Tags::PLAYER)) return;
  // Marked before the object is destroyed, so a further trigger call in between adds no second
  // effect.
  taken_ = true;
  const engine::GameObject& runner = other.gameObject();
  user->Add(std::make_shared<RunnerPowerUp>(kind, seconds, runner.GetComponent<RunnerPlayer>(), runner.GetComponent<RunnerGun>()));
  engine::World::Current().Destroy(gameObject());
}

}  // namespace nalo
