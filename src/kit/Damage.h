#pragma once
// Damage: what can be hurt (IDamageable), what hurts (IDamager), and the base of level-aware
// components that can be hurt. The base handles no form of TakeDamage: a subclass overrides the
// forms it is used with, and a form it leaves alone logs an error and does nothing.

#include "core/NaloBehaviour.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace nalo {

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void TakeDamage(float damage) = 0;
};

// Marks a source of damage.
class IDamager {
 public:
  virtual ~IDamager() = default;
};

class NaloDamageableBehaviour : public NaloBehaviour, public IDamageable {
 public:
  static constexpr std::string_view TypeName = "NaloDamageableBehaviour";

  void TakeDamage(float damage) override;
  virtual void TakeDamage(float damage, const glm::vec3& point);
  virtual void TakeDamage(float damage, const glm::vec3& point, IDamager* damageSource);

 protected:
  NaloDamageableBehaviour() = default;

 private:
  void Unhandled(std::string_view form) const;
};

// A player that dies of any damage: its RunnerAnimator's death trigger, then the level ends as
// failed for every NaloBehaviour (the level lifecycle fails it).
class DamageablePlayer : public NaloDamageableBehaviour {
 public:
  static constexpr std::string_view TypeName = "DamageablePlayer";
  using NaloDamageableBehaviour::TakeDamage;
  void TakeDamage(float damage) override;
};

// A unit that dies of any damage: its RunnerAnimator's death trigger only.
class DamageableUnit : public NaloDamageableBehaviour {
 public:
  static constexpr std::string_view TypeName = "DamageableUnit";
  using NaloDamageableBehaviour::TakeDamage;
  void TakeDamage(float damage) override;
};

}  // namespace nalo
