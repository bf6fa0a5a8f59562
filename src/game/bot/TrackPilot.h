#pragma once
// TrackPilot: the autoplay bot's eyes on the track and its choice of where the cannon should be.
//
// Read() takes in the level once it is loaded: the cannon with its two sensors (the gate sensor
// that passes doors, the body sensor that meets obstacles, invaders and the end line), every
// door, every obstacle and every invader. Each frame, TargetX() looks at what is still ahead
// and plans the cannon's sideways position through it:
//
//   - the track ahead is cut into slices of the cannon's forward travel, and each sideways
//     position on a grid within the cannon's allowed range gets a cost in each slice: entering
//     a downgrade door or touching an obstacle costs (a loss when the shield cannot take it),
//     entering an upgrade door earns, a ball door earns more, touching a living invader's
//     contact volume is a loss, and the stretch before each living invader earns a little for
//     every slice in line with it, so that the cannon shoots it down when it can and steps
//     aside when it cannot;
//   - from one slice to the next the cannon can shift by what it swerves in that travel;
//   - dynamic programming finds the cheapest chain of positions, and the target is the chain's
//     next position.
//
// It allocates only in Read(): a frame of play allocates nothing.

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "game/bot/PlayerLimits.h"

#include <array>
#include <vector>

namespace nalo {
class CannonController;
class InvaderBehaviour;
class MovementController;
class ShieldController;
}  // namespace nalo

namespace nalo::bot {

class TrackPilot {
 public:
  static constexpr float kGridStep = 0.05f;  // units between the positions the plan weighs
  static constexpr float kSlice = 0.5f;      // units of forward travel per slice
  static constexpr int kSlices = 60;         // the most slices ahead that a plan reads (30 units)

  // The plan counts on the player's planned sideways speed (below what its finger can do,
  // which leaves room for the smoothing of the steering), reads its look-ahead, keeps the
  // player's clearance from what it avoids where the road leaves room, and starts from where
  // the cannon will be once the player's reaction time has passed.
  explicit TrackPilot(const PlayerLimits& limits = PlayerLimits::Perfect());

  // Reads the current scene's track; false when it has no cannon.
  bool Read();
  void Clear();

  [[nodiscard]] bool HasCannon() const { return static_cast<bool>(cannon_); }
  [[nodiscard]] CannonController* Cannon() const { return cannon_.Get(); }
  // The cannon's world x, and the world x to aim for now (within the allowed range).
  [[nodiscard]] float CannonX() const;
  [[nodiscard]] float TargetX();

 private:
  enum class Kind { Obstacle, UpgradeDoor, BallDoor, DowngradeDoor, Invader, InLine };
  struct Thing {
    Kind kind = Kind::Obstacle;
    engine::Ref<engine::Collider> collider;  // what a sensor meets (its world bounds)
    engine::Ref<InvaderBehaviour> invader;   // invaders and the stretch in line with them
  };
  // One thing ahead this frame: the stretch of cannon z during which it acts and the cannon
  // x range over which it acts.
  struct Ahead {
    float enter = 0, exit = 0;  // cannon z
    float minX = 0, maxX = 0;   // cannon x
    float band = 0;             // the player's clearance on either side, which it keeps when it can
    Kind kind = Kind::Obstacle;
  };
  struct Sensor {
    engine::Ref<engine::Collider> collider;
    glm::vec3 offset{0.f};  // sensor bounds' centre from the cannon's position
    glm::vec3 extents{0.f};
  };

  static constexpr int kMaxAhead = 96;
  static constexpr int kMaxGrid = 160;
  static constexpr float kLoss = 10000.f;

  static constexpr int kReplanFrames = 3;

  [[nodiscard]] float Plan();
  void MeasureSensor(Sensor& sensor) const;
  bool Project(const Thing& thing, float cannonZ, Ahead& out) const;
  // The cost of being at cannon x during the slice that starts at cannon z.
  [[nodiscard]] float Cost(const Ahead& thing, float z, float x) const;

  float planSwerveSpeed_;
  float reactionSeconds_;
  float clearance_;
  int aimSlices_;  // the slice of the plan whose position is the target
  int slices_;  // slices ahead that the plan reads
  engine::Ref<CannonController> cannon_;
  engine::Ref<MovementController> movement_;
  engine::Ref<ShieldController> shield_;
  Sensor gateSensor_;
  Sensor bodySensor_;
  float endZ_ = 1e9f;  // cannon z at the end line
  std::vector<Thing> things_;
  float planned_ = 0;
  int framesToReplan_ = 0;
  int plannedStep_ = -1;  // the cannon's size step when the plan was made

  std::array<Ahead, kMaxAhead> ahead_{};
  // best_[s][i]: the cheapest cost from slice s on with the cannon at grid position i there.
  std::array<std::array<float, kMaxGrid>, kSlices> best_{};
};

}  // namespace nalo::bot
