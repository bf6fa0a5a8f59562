/*
 * Runs the cannon's scale pulse and its tipping as tweens. The pulse takes its target from
 * MeshData and does nothing when no body is set there.
 */
#include "game/LoseRotate.h"

#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/MeshData.h"

namespace nalo {

namespace {

constexpr float kLosePulseScale = 1.2f;
constexpr float kLosePulseSeconds = 0.1f;
constexpr glm::vec3 kTippedOver{75.f, 90.f, 90.f};
constexpr float kTipSeconds = 1.f;

}  // namespace

void LoseRotate::TweenCannon() {
  const MeshData* mesh = MeshData::Instance();
  engine::Transform* body = mesh != nullptr ? mesh->playerMesh.Get() : nullptr;
  if (body == nullptr) return;
  engine::Ref<engine::Transform> target(body);
  engine::Tweens::Scale(*body, body->localScale() * kLosePulseScale, kLosePulseSeconds).OnComplete([target] {
    // Ends at a fixed 1 rather than the starting scale: a pulse begun at 1.1 grows to 1.32 and
    // still returns to 1.
    if (target) engine::Tweens::Scale(*target, glm::vec3(1.f), kLosePulseSeconds);
  });
}

void LoseRotate::RotateCannon(engine::Transform& _mesh) { engine::Tweens::Rotate(_mesh, kTippedOver, kTipSeconds); }

}  // namespace nalo
