#pragma once
// The six contact interfaces of the cannon game. A contact handler (BallInteractions,
// GateInteractor, Interactions) looks each one up among the components of the object it touched
// and calls its operation when it finds one:
//
//   if (auto* invader = other.gameObject().GetComponent<IInteractable>()) invader->InvaderInteract();
//
// Each operation runs inside a physics callback: it may disable colliders, spawn balls and
// start tweens or routines.

namespace nalo {

// A ball hit it (InvaderBehaviour).
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void InvaderInteract() = 0;
};

// The cannon passed through an upgrade door (DoorInteraction).
class IDoorUpgrade {
 public:
  virtual ~IDoorUpgrade() = default;
  virtual void UpgradeInteract() = 0;
};

// The cannon passed through a downgrade door (DoorDowngrade).
class IDoorDowngrade {
 public:
  virtual ~IDoorDowngrade() = default;
  virtual void DowngradeInteract() = 0;
};

// The cannon ran into an obstacle (ObstacleInteraction).
class IObstacleInteractable {
 public:
  virtual ~IObstacleInteractable() = default;
  virtual void ObstacleInteract() = 0;
};

// The cannon touched an invader's contact volume (InvaderCollision).
class IInvaderCollision {
 public:
  virtual ~IInvaderCollision() = default;
  virtual void CollisionFail() = 0;
};

// The cannon reached the end line (EndBehaviour).
class IEndInteraction {
 public:
  virtual ~IEndInteraction() = default;
  virtual void EndInteraction() = 0;
};

}  // namespace nalo
