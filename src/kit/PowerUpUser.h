#pragma once
// PowerUp: timed effects on the player. IPowerUp is an effect with its own countdown (an
// ITimer); PowerUpUser, the scene's one holder, keeps the active ones:
//
//   user->Add(std::make_shared<Shield>(3.f));   // OnLoad, OnPowerUpAdd; an equal one renews
//
// Add loads the effect and raises OnPowerUpAdd; when an equal effect is already active, its
// timer restarts and the list stays as it is. Every frame the holder ticks each effect by the
// scaled frame time; one that has stopped stays in effect to the end of that frame, when it is
// unloaded (OnUnload, then OnPowerUpRemove) and leaves the list. One renewed in the same frame
// in which it ran out stays.

#include "core/SingletonBehaviour.h"
#include "engine/base/Signal.h"
#include "kit/IStep.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

class IPowerUp : public ITimer {
 public:
  [[nodiscard]] virtual std::string EffectText() const = 0;  // the label shown for it
  virtual void OnLoad() = 0;                                  // applies the effect
  virtual void OnUnload() = 0;                                // removes it
  // Whether `other` is the same effect (Add renews the active one); the same object by default.
  [[nodiscard]] virtual bool Equals(const IPowerUp& other) const { return this == &other; }
};

class PowerUpUser : public SingletonBehaviour<PowerUpUser> {
 public:
  static constexpr std::string_view TypeName = "PowerUpUser";

  engine::Signal<const IPowerUp&> OnPowerUpAdd;     // an effect was added or renewed
  engine::Signal<const IPowerUp&> OnPowerUpRemove;  // an effect ran out and was removed

  void Add(std::shared_ptr<IPowerUp> effect);

  [[nodiscard]] const std::vector<std::shared_ptr<IPowerUp>>& timedEffects() const { return timedEffects_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void Load(IPowerUp& effect);

  std::vector<std::shared_ptr<IPowerUp>> timedEffects_;
  std::vector<std::shared_ptr<IPowerUp>> disposables_;  // ran out this frame
};

}  // namespace nalo
