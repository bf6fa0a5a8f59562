// The cannon game (subsystem 3). How its pieces fit:
//
//   StateManager      the game state (Idle, Play, Win, Lose) and the cannon state (Move, Hold)
//   cannon            CannonController (swerve), CannonRotation (head), MovementController
//                     (forward), FireSystem (first tap; FireInput from the fire clip's event),
//                     AnimationController + Animator, MeshData, ShieldController, and two
//                     sensors: GateInteractor (doors) and Interactions (obstacles, invaders, end)
//   balls             BallInteractions on each; BallLimiter counts them, ColorSelection lists
//                     them; the level is decided when the list runs empty
//   track             GateBehaviour with DoorInteraction / DoorDowngrade (+ CPIBallSpawn) doors,
//                     ObstacleInteraction, InvaderBehaviour + InvaderCollision, EndBehaviour,
//                     ScoreBehaviour, kill zones tagged "Destroy"
//   effects           LoseRotate, ParticleManager; GameFeedback (sounds, haptics, pop-ups, the
//                     HUD's shield value), called from the event sites
//
// The components find each other through the singletons and read and write each other's public
// fields; contacts reach the track's objects through the six interfaces of GameInterfaces.h.
// docs/cannon-game.md describes the prefabs and how a level is put together.

#include "game/GameTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Primitives.h"
#include "game/AnimationController.h"
#include "game/BallInteractions.h"
#include "game/BallLimiter.h"
#include "game/CPIBallSpawn.h"
#include "game/CannonController.h"
#include "game/CannonRotation.h"
#include "game/ClampData.h"
#include "game/ColorSelection.h"
#include "game/DoorDowngrade.h"
#include "game/DoorInteraction.h"
#include "game/EndBehaviour.h"
#include "game/FireData.h"
#include "game/FireSystem.h"
#include "game/GameFeedback.h"
#include "game/GateBehaviour.h"
#include "game/GateInteractor.h"
#include "game/InputChange.h"
#include "game/Interactions.h"
#include "game/InvaderBehaviour.h"
#include "game/InvaderCollision.h"
#include "game/LevelManager.h"
#include "game/LoseRotate.h"
#include "game/MeshData.h"
#include "game/MovementController.h"
#include "game/NaloSlicing.h"
#include "game/ObstacleInteraction.h"
#include "game/ParticleManager.h"
#include "game/ScoreBehaviour.h"
#include "game/ShieldController.h"
#include "game/SliceOnContact.h"
#include "game/StateManager.h"

namespace nalo {

namespace {

// The shield's width follows its collider: 1.2 units at weight 0 and 0.12 more per 20 of
// weight (1.8 at 100), the step ShieldController widens the collider by.
void RegisterShieldMesh() {
  engine::ShieldShape shape;
  shape.halfWidth = 0.6f;
  shape.wideHalfWidth = 0.9f;
  shape.height = 1.f;
  shape.thickness = 0.16f;
  shape.bow = 0.12f;
  engine::MeshLibrary::Register("CannonShield", engine::Primitives::Shield(shape));
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& registry) {
  // Game state and cannon control.
  registry.AddComponent<StateManager>();
  registry.AddComponent<InputChange>();
  registry.AddComponent<CannonController>();
  registry.AddComponent<CannonRotation>();
  registry.AddComponent<MovementController>();
  registry.AddComponent<MeshData>();
  registry.AddComponent<AnimationController>();
  registry.AddComponent<LevelManager>();
  registry.AddAsset<ClampData>();
  // Firing and balls.
  registry.AddComponent<FireSystem>();
  registry.AddComponent<CPIBallSpawn>();
  registry.AddComponent<BallLimiter>();
  registry.AddComponent<ColorSelection>();
  registry.AddComponent<BallInteractions>();
  registry.AddAsset<FireData>();
  engine::AnimationEvents::Add<FireSystem>("FireInput", &FireSystem::FireInput);
  // Gates and shield.
  registry.AddComponent<GateBehaviour>();
  registry.AddComponent<GateInteractor>();
  registry.AddComponent<Interactions>();
  registry.AddComponent<DoorInteraction>();
  registry.AddComponent<DoorDowngrade>();
  registry.AddComponent<ObstacleInteraction>();
  registry.AddComponent<ShieldController>();
  RegisterShieldMesh();
  // Invaders and defeat.
  registry.AddComponent<InvaderBehaviour>();
  registry.AddComponent<InvaderCollision>();
  registry.AddComponent<LoseRotate>();
  registry.AddComponent<ParticleManager>();
  // Sound, haptics and pop-ups of the game's events.
  registry.AddComponent<GameFeedback>();
  // Level end and score blocks.
  registry.AddComponent<EndBehaviour>();
  registry.AddComponent<ScoreBehaviour>();
  // Slicing.
  registry.AddComponent<NaloSlicer>();
  registry.AddComponent<NaloSliceableCharacter>();
  registry.AddComponent<SliceOnContact>();
}

}  // namespace nalo
