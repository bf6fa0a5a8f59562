#pragma once
// InvaderBehaviour: an invader on the track, worn down by the cannon's balls. Each hit
// recolours `invaderMeshes` with the first of `invaderColors` (using it up) and counts towards
// `invaderHealth`; a hit that does not kill makes the invader pulse. The killing hit disables
// `invaderColliders`, shrinks the invader away (after 0.25 s, over 0.25 s), throws a
// counter-ball back from `shootPosition` towards the cannon while BallLimiter allows more balls,
// and shows `invaderDeathText`.
//
// Nothing revives an invader within the level: it is alive while damageCount < invaderHealth.

#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/FireData.h"
#include "game/GameInterfaces.h"

#include <memory>
#include <string_view>
#include <vector>

namespace nalo {

class InvaderBehaviour : public engine::Component, public IInteractable {
 public:
  static constexpr std::string_view TypeName = "InvaderBehaviour";
  static void Describe(engine::FieldTable& f);

  // A ball hit the invader.
  void InvaderInteract() override;
  void DamageColorChange(const std::vector<engine::Ref<engine::MeshRenderer>>& _invaderMeshes);
  void CalculateInvaderHealth();
  // Grows to 1.2 times the scale of this moment over 0.1 s and back; nothing once dead.
  void TweenInvader(engine::Transform& _invader);
  void KillInvader();
  void CreateCounterBall();
  void SpawnDeathText();

  [[nodiscard]] bool IsAlive() const { return damageCount < invaderHealth; }

  std::shared_ptr<FireData> _fireData;
  engine::Ref<engine::Transform> shootPosition;  // where the counter-ball appears
  std::vector<engine::Ref<engine::Collider>> invaderColliders;
  std::vector<engine::Ref<engine::MeshRenderer>> invaderMeshes;
  std::vector<std::shared_ptr<engine::Material>> invaderColors;  // first to last; each hit uses up the first
  engine::Ref<engine::GameObject> invaderDeathText;
  int damageCount = 0;
  int invaderHealth = 3;

 private:
  engine::StagedRoutine ShrinkAway();

  bool canTween = true;
  bool missingBallReported_ = false;
};

}  // namespace nalo
