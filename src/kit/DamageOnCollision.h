#pragma once
// DamageOnCollision: a damage obstacle. Whatever enters a trigger volume on its object (any
// tag) and carries an IDamageable on the entering collider's object takes 1 damage; then a copy
// of `effectTemplate` (if set) appears under `effectContainer`, and with `destroySelf` the
// obstacle goes. Without destroySelf it hurts on every entry.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class DamageOnCollision : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "DamageOnCollision";
  static void Describe(engine::FieldTable& f);

  bool destroySelf = false;
  engine::Ref<engine::GameObject> effectTemplate;   // may be empty
  engine::Ref<engine::GameObject> effectContainer;  // parent of the effect's copy

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace nalo
