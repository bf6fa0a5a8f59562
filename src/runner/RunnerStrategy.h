#pragma once
// RunnerStrategy: how the autoplay bot plays a runner level, through the finger only: swipes
// (a press, a quick stroke sideways, a lift) to change sides and taps (a press held a moment)
// to shoot.
//
// Read() takes in the level once: the runner with its movement (its range of sides, its speeds,
// its size), the damage obstacles, the multiplier gates, the gold and power-up pick-ups and the
// walls to shoot. The track is cut into rows (things that overlap along the road), and a plan
// picks a side for every row by dynamic programming over the three places the runner can be
// (the middle it starts in, and either edge of its range): never in a row with an obstacle at
// that side, changing sides only where the gap between two rows leaves time for the crossing,
// and, among the plans that live, the one that ends with the largest crowd (the shot's
// strength), then the most gold. Each frame the bot swipes towards the side the next row asks
// for, and taps while a wall that still stands is within the shot's range.
//
// It allocates only in Read(): a frame of play allocates nothing.

#include "engine/scene/Ref.h"
#include "game/bot/BotStrategy.h"
#include "kit/Multiplier.h"

#include <array>
#include <cstdint>
#include <vector>

namespace nalo {
class RunnerController;
class RunnerShooter;
class RunnerGun;
class ShotTarget;
class SimpleTransformMovement;
}  // namespace nalo

namespace nalo::bot {

class RunnerStrategy final : public BotStrategy {
 public:
  static constexpr float kSwipeLatency = 0.15f;  // seconds from the press to the swipe's effect, with room
  static constexpr int kSwipeFrames = 4;         // press, two strokes, lift: quicker than a tap
  static constexpr int kTapFrames = 10;          // press, held past the tap's 0.1 s, lift
  static constexpr float kStrokePixels = 60.f;

  bool Read() override;
  void Clear() override;
  void Play(Finger& finger) override;

  // The side planned for each row: 0 the middle, 1 the left edge, 2 the right edge.
  [[nodiscard]] const std::vector<int>& plan() const { return plan_; }
  // The crowd the plan ends with.
  [[nodiscard]] int plannedCrowd() const { return plannedCrowd_; }

 private:
  enum class Kind { Hazard, Gate, Gold, PowerUp };
  struct Thing {
    Kind kind = Kind::Hazard;
    float zMin = 0, zMax = 0, xMin = 0, xMax = 0;
    int amount = 0;  // gold
    int value = 0;   // gate
    MathOperation operation = MathOperation::Add;
  };
  struct Row {
    float zMin = 0, zMax = 0;
    size_t first = 0, end = 0;  // its things
  };
  enum class Gesture { None, Swipe, Tap };

  void ReadThings();
  void MakeRows();
  void MakePlan(int startCrowd);
  [[nodiscard]] bool Overlaps(const Thing& thing, int side) const;
  [[nodiscard]] int RowAhead(float runnerBack) const;
  [[nodiscard]] bool ShouldShoot(float runnerZ) const;
  void Continue(Finger& finger);

  engine::Ref<RunnerController> runner_;
  engine::Ref<SimpleTransformMovement> movement_;
  engine::Ref<RunnerShooter> shooter_;
  engine::Ref<RunnerGun> gun_;
  std::vector<engine::Ref<ShotTarget>> targets_;
  std::vector<Thing> things_;
  std::vector<Row> rows_;
  std::vector<int> plan_;
  int plannedCrowd_ = 0;
  std::array<float, 3> sideX_{};
  float halfWidth_ = 0.4f;
  float halfDepth_ = 0.3f;

  Gesture gesture_ = Gesture::None;
  int gestureFrame_ = 0;
  float strokeSign_ = 0.f;
  int swipedTowards_ = 0;  // the side the last swipe went for (0: none yet)
};

}  // namespace nalo::bot
