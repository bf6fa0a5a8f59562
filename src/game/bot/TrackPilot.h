#pragma once
// TrackPilot: the autoplay bot's eyes on the track and its choice of where the cannon should be.
//
// Read() takes in the level once it is loaded: the cannon with its two sensors (the gate sensor
// that passes doors, the body sensor that meets obstacles, invaders and the end line), every
// door with its gate, every obstacle and every invader. Each frame, TargetX() looks at what is
// still ahead and plans the cannon's sideways position through it:
//
//   - every thing ahead becomes a stretch of the cannon's forward travel (from where a sensor
//     first touches it to where it leaves it) and a cost for each sideways position: a
//     downgrade door or an obstacle costs (much more when the shield cannot take it), an
//     upgrade door earns, a ball door earns more, a living invader's contact volume is a loss;
//     a stretch before each living invader earns for being in line with it, so that the
//     cannon shoots it down when it can and steps aside when it cannot;
//   - overlapping stretches merge into one, during which the cannon keeps its position;
//   - between stretches the cannon can shift by what it can swerve in the travel between
//     them; the cheapest reachable chain of positions is found by dynamic programming over a
//     grid of positions within the cannon's allowed range.
//
// It allocates only in Read(): a frame of play allocates nothing.

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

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
  // Sideways speed the plan counts on, units per second; the finger can do better, which
  // leaves room for the smoothing of the steering.
  static constexpr float kPlanSwerveSpeed = 5.f;
  static constexpr float kGridStep = 0.05f;  // units between the positions the plan weighs
  static constexpr float kLookAhead = 45.f;  // units of track ahead that the plan reads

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
    Kind kind = Kind::Obstacle;
  };
  struct Stretch {
    float enter = 0, exit = 0;
    int first = 0, count = 0;  // into ahead_
  };
  struct Sensor {
    engine::Ref<engine::Collider> collider;
    glm::vec3 offset{0.f};  // sensor bounds' centre from the cannon's position
    glm::vec3 extents{0.f};
  };

  static constexpr int kMaxAhead = 96;
  static constexpr int kMaxStretches = 24;
  static constexpr int kMaxGrid = 160;
  static constexpr float kLoss = 10000.f;

  void MeasureSensor(Sensor& sensor) const;
  bool Project(const Thing& thing, float cannonZ, Ahead& out) const;
  [[nodiscard]] float Cost(const Ahead& thing, float x) const;
  [[nodiscard]] float StretchCost(const Stretch& stretch, float x) const;

  engine::Ref<CannonController> cannon_;
  engine::Ref<MovementController> movement_;
  engine::Ref<ShieldController> shield_;
  Sensor gateSensor_;
  Sensor bodySensor_;
  float endZ_ = 1e9f;  // cannon z at the end line
  std::vector<Thing> things_;

  std::array<Ahead, kMaxAhead> ahead_{};
  std::array<Stretch, kMaxStretches> stretches_{};
  // best_[s][i]: the cheapest cost from stretch s on with the cannon at grid position i there.
  std::array<std::array<float, kMaxGrid>, kMaxStretches> best_{};
};

}  // namespace nalo::bot
