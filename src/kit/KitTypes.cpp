// The gameplay kit (subsystem 8): building blocks for level code. How its pieces fit:
//
//   stepwise      Sequence of IStep (ExecuteAction, PlayAnimation / StopAnimation of a
//                 NaloAnimation, WaitForDuration), played by a SequencePlayer; Timer; the value
//                 ranges; the shared names of Animations and Tags
//   runner        RunnerController (level start and end, swipes) drives a Movable
//                 (SimpleTransformMovement), which shows on a RunnerAnimator; SwingAnimation,
//                 EyeBlink and Ragdoll are character effects
//   damage        DamageOnCollision hurts an IDamageable (DamageablePlayer fails the level,
//                 DamageableUnit dies); EndGameOnCollision wins it; AddGoldOnCollision pays
//   multipliers   an ApplyMultiplier gate applies its Multiplier to the player's IMultipliable
//                 (a CrowdController subclass, say); SetMultiplierText labels the gate
//   power-ups     PowerUpUser keeps timed IPowerUp effects, PowerUpUI labels them; ShootRaycast
//                 and ShootRaycastSequence shoot; ExecuteOnButtonClick runs an action
//
// Their trigger volumes react to objects tagged "Player", except DamageOnCollision, which hurts
// anything that can be hurt. docs/runner.md shows them at work in the runner levels.

#include "kit/KitTypes.h"

#include "engine/data/TypeRegistry.h"
#include "kit/AddGoldOnCollision.h"
#include "kit/ApplyMultiplier.h"
#include "kit/CrowdController.h"
#include "kit/Damage.h"
#include "kit/DamageOnCollision.h"
#include "kit/EndGameOnCollision.h"
#include "kit/EyeBlink.h"
#include "kit/HCCharacterAnimator.h"
#include "kit/Multiplier.h"
#include "kit/PowerUpUI.h"
#include "kit/PowerUpUser.h"
#include "kit/Ragdoll.h"
#include "kit/RunnerAnimator.h"
#include "kit/RunnerController.h"
#include "kit/SetMultiplierText.h"
#include "kit/ShootRaycastSequence.h"
#include "kit/SimpleTransformMovement.h"
#include "kit/SwingAnimation.h"

namespace nalo {

void RegisterKitTypes(engine::TypeRegistry& registry) {
  registry.AddComponent<RunnerController>();
  registry.AddComponent<SimpleTransformMovement>();
  registry.AddComponent<RunnerAnimator>();
  registry.AddComponent<HCCharacterAnimator>();
  registry.AddComponent<SwingAnimation>();
  registry.AddComponent<EyeBlink>();
  registry.AddComponent<Ragdoll>();
  registry.AddComponent<DamageablePlayer>();
  registry.AddComponent<DamageableUnit>();
  registry.AddComponent<DamageOnCollision>();
  registry.AddComponent<EndGameOnCollision>();
  registry.AddComponent<AddGoldOnCollision>();
  registry.AddComponent<Multiplier>();
  registry.AddComponent<ApplyMultiplier>();
  registry.AddComponent<SetMultiplierText>();
  registry.AddComponent<CrowdController>();
  registry.AddAsset<CrowdFormationStrategy>();
  registry.AddComponent<PowerUpUser>();
  registry.AddComponent<PowerUpUI>();
  registry.AddComponent<PowerUpEffect>();
  registry.AddComponent<ShootRaycastSequence>();
}

}  // namespace nalo
