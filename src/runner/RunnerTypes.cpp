// The runner levels: a runner with a crowd behind it, steered by swipes, shooting on taps,
// through damage obstacles, gold pick-ups, multiplier gates, power-ups and a wall to shoot
// down, to the finish line. How its pieces fit:
//
//   runner      the kit's RunnerController, SimpleTransformMovement, RunnerAnimator and Ragdoll,
//               with RunnerPlayer (hits, shield, death), RunnerCrowd (the gates' IMultipliable,
//               its CrowdMembers placed by a RunnerFormation), RunnerGun and RunnerShooter
//   track       the kit's DamageOnCollision, AddGoldOnCollision, ApplyMultiplier with
//               Multiplier and SetMultiplierText, EndGameOnCollision; PowerUpPickup; ShotTarget
//   HUD         the kit's PowerUpUI with PowerUpLabelExpiry; the template's tutorial overlay
//               with a TutorialHint
//
// docs/runner.md describes the prefabs and how a runner level is put together.

#include "runner/RunnerTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Primitives.h"
#include "kit/KitTypes.h"
#include "runner/Lifetime.h"
#include "runner/PowerUpLabelExpiry.h"
#include "runner/RunnerCrowd.h"
#include "runner/RunnerGun.h"
#include "runner/RunnerPlayer.h"
#include "runner/RunnerPowerUp.h"
#include "runner/RunnerShooter.h"
#include "runner/ShotTarget.h"
#include "runner/TutorialHint.h"

#include <vector>

namespace nalo {

namespace {

// An eye that closes: a sphere whose blend shape 0 flattens it to a tenth of its height.
void RegisterEyeMesh() {
  std::shared_ptr<engine::Mesh> eye = engine::Primitives::Sphere(0.5f, 16, 12);
  std::vector<glm::vec3> closing;
  closing.reserve(static_cast<size_t>(eye->vertexCount()));
  for (const glm::vec3& v : eye->vertices()) closing.emplace_back(0.f, -0.9f * v.y, 0.f);
  eye->AddBlendShape("Close", std::move(closing));
  engine::MeshLibrary::Register("RunnerEye", std::move(eye));
}

}  // namespace

void RegisterRunnerTypes(engine::TypeRegistry& registry) {
  RegisterKitTypes(registry);
  registry.AddComponent<RunnerPlayer>();
  registry.AddComponent<RunnerCrowd>();
  registry.AddComponent<CrowdMember>();
  registry.AddAsset<RunnerFormation>();
  registry.AddComponent<RunnerGun>();
  registry.AddComponent<RunnerShooter>();
  registry.AddComponent<PowerUpPickup>();
  registry.AddComponent<ShotTarget>();
  registry.AddComponent<PowerUpLabelExpiry>();
  registry.AddComponent<TutorialHint>();
  registry.AddComponent<Lifetime>();
  RegisterEyeMesh();
}

}  // namespace nalo
