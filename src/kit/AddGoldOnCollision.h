#pragma once
// AddGoldOnCollision: a gold pick-up. When an object tagged "Player" enters its trigger volume:
// `amount` coins go into the shop's store (saved), `coinCount` coin images fly from the
// player's place on the screen to the coin counter, a copy of `collectEffect` (if set) appears
// here, and the pick-up goes. It is collected once, however many of the player's colliders
// enter it in the same step.
//
//   {"type": "AddGoldOnCollision", "fields": {"coinCount": {"min": 3, "max": 6}, "amount": 10}}

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "kit/ValueRanges.h"

#include <string_view>

namespace nalo {

class AddGoldOnCollision : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "AddGoldOnCollision";
  static void Describe(engine::FieldTable& f);
  static constexpr float kCoinSpread = 30.f;  // pixels the flying coins scatter by

  IntRange coinCount{5, 5};  // coin images that fly: min included, max excluded
  engine::Ref<engine::GameObject> collectEffect;  // may be empty
  int amount = 10;            // coins gained

  [[nodiscard]] bool collected() const { return collected_; }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collected_ = false;
};

}  // namespace nalo
