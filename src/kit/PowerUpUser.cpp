#include "kit/PowerUpUser.h"

#include "engine/base/Time.h"

#include <algorithm>

namespace nalo {

namespace {

// Room for the effects a level has running at once, made when the user is, so that picking one
// up or seeing it run out allocates nothing.
constexpr size_t kEffectRoom = 8;

}  // namespace

void PowerUpUser::OnCreate() {
  SingletonBehaviour::OnCreate();
  timedEffects_.reserve(kEffectRoom);
  disposables_.reserve(kEffectRoom);
}

void PowerUpUser::Load(IPowerUp& effect) {
  effect.OnLoad();
  OnPowerUpAdd(effect);
}

void PowerUpUser::Add(std::shared_ptr<IPowerUp> effect) {
  if (!effect) return;
  const auto found = std::find_if(timedEffects_.begin(), timedEffects_.end(),
                                  [&effect](const std::shared_ptr<IPowerUp>& active) { return active->Equals(*effect); });
  // The active entry is held before the calls out, which may add or remove effects.
  std::shared_ptr<IPowerUp> renewed = found != timedEffects_.end() ? *found : nullptr;
  Load(*effect);
  if (renewed) {
    renewed->Restart();
  } else {
    timedEffects_.push_back(std::move(effect));
  }
}

void PowerUpUser::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  for (const std::shared_ptr<IPowerUp>& effect : timedEffects_) {
    effect->Tick(dt);
    if (effect->Stopped()) disposables_.push_back(effect);
  }
}

void PowerUpUser::OnLateUpdate() {
  for (const std::shared_ptr<IPowerUp>& effect : disposables_) {
    if (!effect->Stopped()) continue;  // renewed since it ran out
    if (std::find(timedEffects_.begin(), timedEffects_.end(), effect) == timedEffects_.end()) continue;
    effect->OnUnload();
    OnPowerUpRemove(*effect);
    // Found again: the handlers may have changed the list.
    const auto active = std::find(timedEffects_.begin(), timedEffects_.end(), effect);
    if (active != timedEffects_.end()) timedEffects_.erase(active);
  }
  disposables_.clear();
}

}  // namespace nalo
