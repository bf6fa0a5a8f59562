/*
 * Plans a way through a runner level once and then plays it with one finger. Read() collects the
 * things on the road sorted by z, groups them into rows and picks a side for each row; Play() then
 * looks up the row the runner is in or nearing and starts a swipe or a tap, which Continue()
 * carries over the following frames. Sides are indices into sideX_ throughout: 0 the start, 1 the
 * low x, 2 the high x. Read() has to come before Play(), which does nothing without a runner and
 * its movement.
 */
#include "runner/RunnerStrategy.h"

#include "engine/base/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "kit/AddGoldOnCollision.h"
#include "kit/ApplyMultiplier.h"
#include "kit/DamageOnCollision.h"
#include "kit/RunnerController.h"
#include "kit/SimpleTransformMovement.h"
#include "runner/RunnerCrowd.h"
#include "runner/RunnerGun.h"
#include "runner/RunnerPowerUp.h"
#include "runner/RunnerShooter.h"
#include "runner/ShotTarget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nalo::bot {

namespace {

constexpr int kPowerUpWorth = 40;   // gold a power-up counts as in the plan
constexpr float kRowJoin = 0.5f;    // things closer than this along the road share a row
constexpr float kSideMargin = 0.1f;  // units kept between the runner and a thing at the side
constexpr float kGripHeight = 0.4f;  // where the thumb presses, as a part of the screen's height

template <class T>
void Collect(std::vector<T*>& out) {
  out.clear();
  engine::World::Current().FindAll(out);
}

}  // namespace

bool RunnerStrategy::Read() {
  Clear();
  RunnerController* runner = engine::World::Current().FindFirst<RunnerController>();
  if (runner == nullptr) return false;
  runner_ = runner;
  movement_ = runner->GetComponent<SimpleTransformMovement>();
  shooter_ = runner->GetComponent<RunnerShooter>();
  gun_ = runner->GetComponent<RunnerGun>();
  const SimpleTransformMovement* movement = movement_.Get();
  const float x = runner->transform().position().x;
  // With a range of -2 to 2 and a start at 0 this gives {0, -2, 2}; without a movement all three
  // places are the start.
  sideX_ = {x, movement != nullptr ? movement->xRange.min : x, movement != nullptr ? movement->xRange.max : x};
  if (const engine::Collider* body = runner->GetComponent<engine::Collider>()) {
    halfWidth_ = body->bounds().extents.x + kSideMargin;
    halfDepth_ = body->bounds().extents.z;
  }
  // The order matters: rows are index ranges into the sorted things, and the plan reads both,
  // along with the sides and half sizes set above.
  ReadThings();
  MakeRows();
  const RunnerCrowd* crowd = runner->GetComponent<RunnerCrowd>();
  MakePlan(crowd != nullptr ? crowd->Size() : 0);
  return true;
}

void RunnerStrategy::Clear() {
  runner_ = {};
  movement_ = {};
  shooter_ = {};
  gun_ = {};
  targets_.clear();
  things_.clear();
  rows_.clear();
  plan_.clear();
  plannedCrowd_ = 0;
  gesture_ = Gesture::None;
  gestureFrame_ = 0;
  swipedTowards_ = 0;
}

void RunnerStrategy::ReadThings() {
  // Each collider found becomes a Thing of its own with the same kind and values; an object
  // without one adds nothing to the plan.
  auto add = [this](const engine::GameObject& object, Thing thing) {
    std::vector<engine::Collider*> colliders;
    object.GetComponents(colliders);
    for (const engine::Collider* collider : colliders) {
      const engine::Bounds b = collider->bounds();
      thing.zMin = b.min().z;
      thing.zMax = b.max().z;
      thing.xMin = b.min().x;
      thing.xMax = b.max().x;
      things_.push_back(thing);
    }
  };
  std::vector<DamageOnCollision*> hazards;
  Collect(hazards);
  for (const DamageOnCollision* hazard : hazards) {
    // A wall to shoot stands across the whole road: the plan cannot pass it by a side.
    if (hazard->gameObject().GetComponentInParent<ShotTarget>() == nullptr) add(hazard->gameObject(), {.kind = Kind::Hazard});
  }
  std::vector<ApplyMultiplier*> gates;
  Collect(gates);
  for (const ApplyMultiplier* gate : gates) {
    if (const Multiplier* m = gate->multiplier()) {
      add(gate->gameObject(), {.kind = Kind::Gate, .value = m->value, .operation = m->operation});
    }
  }
  std::vector<AddGoldOnCollision*> gold;
  Collect(gold);
  for (const AddGoldOnCollision* coin : gold) add(coin->gameObject(), {.kind = Kind::Gold, .amount = coin->amount});
  std::vector<PowerUpPickup*> powerUps;
  Collect(powerUps);
  for (const PowerUpPickup* powerUp : powerUps) add(powerUp->gameObject(), {.kind = Kind::PowerUp, .amount = kPowerUpWorth});
  std::vector<ShotTarget*> targets;
  Collect(targets);
  targets_.assign(targets.begin(), targets.end());
  // MakeRows() compares a thing with the last row only, and a row's things must lie next to each
  // other, so both need this order.
  std::sort(things_.begin(), things_.end(), [](const Thing& a, const Thing& b) { return a.zMin < b.zMin; });
}

void RunnerStrategy::MakeRows() {
  for (size_t i = 0; i < things_.size(); ++i) {
    // Things at z 10 to 11, 11.4 to 12 and 12.6 to 13: the second starts within 0.5 of 11 and
    // joins, stretching the row to 12; the third lies beyond 12.5 and opens a new row.
    if (rows_.empty() || things_[i].zMin > rows_.back().zMax + kRowJoin) {
      rows_.push_back({things_[i].zMin, things_[i].zMax, i, i + 1});
    } else {
      rows_.back().zMax = std::max(rows_.back().zMax, things_[i].zMax);
      rows_.back().end = i + 1;
    }
  }
}

// Touching edges do not count: at x = -2 with a half width of 0.5 the runner covers -2.5 to -1.5,
// and a thing that begins at -1.5 is passed.
bool RunnerStrategy::Overlaps(const Thing& thing, int side) const {
  const float x = sideX_[static_cast<size_t>(side)];
  return x + halfWidth_ > thing.xMin && x - halfWidth_ < thing.xMax;
}

// Goes forward through the rows keeping the best way to stand at each of the three sides, with the
// side it came from, then walks back from the best end to fill plan_. A side that cannot be
// reached, or that meets a hazard, stays dead and is not extended.
void RunnerStrategy::MakePlan(int startCrowd) {
  // The value of a way through: alive first, then the crowd, then the gold.
  struct Way {
    bool alive = false;
    int64_t crowd = 0;
    int64_t gold = 0;
    // Strict, so of two equal ways the one found first is kept. A crowd of 12 without gold beats a
    // crowd of 10 with any gold.
    [[nodiscard]] bool Beats(const Way& other) const {
      if (alive != other.alive) return alive;
      if (crowd != other.crowd) return crowd > other.crowd;
      return gold > other.gold;
    }
  };
  const SimpleTransformMovement* movement = movement_.Get();
  // The lower bound keeps the divisions by speed below finite for a runner set to stand still.
  const float speed = movement != nullptr ? std::max(0.01f, movement->speed) : 1.f;
  const float sideways = movement != nullptr ? std::max(0.01f, movement->horizontalSpeed) : 1.f;
  const float startZ = runner_ ? runner_->transform().position().z + halfDepth_ : 0.f;
  // A crossing from side a to side b is possible between z0 and z1 when it fits in the gap.
  auto fits = [&](int a, int b, float z0, float z1) {
    if (a == b) return true;
    if (b == 0) return false;  // the middle is only where the runner starts
    const float crossing = std::abs(sideX_[static_cast<size_t>(b)] - sideX_[static_cast<size_t>(a)]) / sideways + kSwipeLatency;
    // The crossing may begin once the runner's back has left z0 and must end before its front
    // meets z1, hence one whole depth off the gap. With speed 5, a half depth of 0.3 and a
    // crossing of 0.4 s, a gap of 3 leaves 2.4 / 5 = 0.48 s and fits; a gap of 2 leaves 0.28 s and
    // does not.
    return (z1 - z0 - 2.f * halfDepth_) / speed >= crossing;
  };

  const size_t rows = rows_.size();
  std::vector<std::array<Way, 3>> best(rows);
  std::vector<std::array<int, 3>> from(rows, {0, 0, 0});
  for (size_t r = 0; r < rows; ++r) {
    for (int side = 0; side < 3; ++side) {
      Way way;
      int previous = -1;
      if (r == 0) {
        // The first row can be reached from the middle only, as that is where the runner starts.
        if (fits(0, side, startZ, rows_[0].zMin)) {
          way = {true, startCrowd, 0};
          previous = 0;
        }
      } else {
        for (int p = 0; p < 3; ++p) {
          if (!best[r - 1][static_cast<size_t>(p)].alive || !fits(p, side, rows_[r - 1].zMax, rows_[r].zMin)) continue;
          if (previous < 0 || best[r - 1][static_cast<size_t>(p)].Beats(way)) {
            way = best[r - 1][static_cast<size_t>(p)];
            previous = p;
          }
        }
      }
      // No living way leads here, so the entry keeps its default, which is dead.
      if (previous < 0) continue;
      for (size_t i = rows_[r].first; i < rows_[r].end && way.alive; ++i) {
        const Thing& thing = things_[i];
        if (!Overlaps(thing, side)) continue;
        switch (thing.kind) {
          case Kind::Hazard: way.alive = false; break;
          case Kind::Gate:
            // Gates in one row apply one after another in road order, and the crowd never drops
            // below 0 between them.
            way.crowd = std::max(0, MultiplierHelpers::ApplyMultiplier(static_cast<int>(way.crowd), thing.value, thing.operation));
            break;
          case Kind::Gold:
          case Kind::PowerUp: way.gold += thing.amount; break;
        }
      }
      best[r][static_cast<size_t>(side)] = way;
      from[r][static_cast<size_t>(side)] = previous;
    }
  }
  plan_.assign(rows, 0);
  // Without rows there is no last row to choose from; RowAhead() then gives -1 and Play() never
  // indexes plan_.
  if (rows == 0) {
    plannedCrowd_ = startCrowd;
    return;
  }
  int side = 0;
  for (int s = 1; s < 3; ++s) {
    if (best[rows - 1][static_cast<size_t>(s)].Beats(best[rows - 1][static_cast<size_t>(side)])) side = s;
  }
  plannedCrowd_ = static_cast<int>(best[rows - 1][static_cast<size_t>(side)].crowd);
  // The test comes before the decrement, so the unsigned index stops after row 0 without wrapping.
  // The side is stored before stepping to the one held in the row before.
  for (size_t r = rows; r-- > 0;) {
    plan_[r] = side;
    side = from[r][static_cast<size_t>(side)];
  }
}

// A row counts until the runner's back has passed its end, so the bot does not turn to the next
// row's side while still beside this one.
int RunnerStrategy::RowAhead(float runnerBack) const {
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].zMax > runnerBack) return static_cast<int>(r);
  }
  return -1;
}

bool RunnerStrategy::ShouldShoot(float runnerZ) const {
  const RunnerGun* gun = gun_.Get();
  const RunnerShooter* shooter = shooter_.Get();
  if (gun == nullptr || shooter == nullptr || shooter->shooting()) return false;
  for (const engine::Ref<ShotTarget>& target : targets_) {
    if (!target || target->broken()) continue;
    const float ahead = target->transform().position().z - runnerZ;
    // The last unit of the range is left out: with a range of 10, a wall 8.5 ahead is shot at and
    // one 9.5 ahead has to come nearer first.
    if (ahead > 0.f && ahead < gun->range - 1.f) return true;
  }
  return false;
}

void RunnerStrategy::Continue(Finger& finger) {
  const glm::vec2 at = finger.position();
  ++gestureFrame_;
  const int length = gesture_ == Gesture::Swipe ? kSwipeFrames : kTapFrames;
  // The press was frame 0, made by Play(). A swipe of 4 frames thus moves on frames 1 and 2 and
  // lifts on 3; a tap of 10 holds still through frame 8 and lifts on 9.
  if (gestureFrame_ >= length - 1) {
    finger.Release();
    gesture_ = Gesture::None;
    return;
  }
  if (gesture_ == Gesture::Swipe) finger.Move({at.x + strokeSign_ * kStrokePixels, at.y});
}

void RunnerStrategy::Play(Finger& finger) {
  const RunnerController* runner = runner_.Get();
  const SimpleTransformMovement* movement = movement_.Get();
  if (runner == nullptr || movement == nullptr) return;
  // A gesture under way has the finger to itself: no new decision is made until it is lifted.
  if (gesture_ != Gesture::None) {
    Continue(finger);
    return;
  }
  // A finger still down without a gesture, as after a Clear() in the middle of one, is lifted
  // first; a new press waits for a later call.
  if (finger.down()) {
    finger.Release();
    return;
  }
  const glm::vec3 position = runner->transform().position();
  const int row = RowAhead(position.z - halfDepth_);
  const int wanted = row >= 0 ? plan_[static_cast<size_t>(row)] : 0;
  const glm::vec2 grip{0.5f * static_cast<float>(engine::Screen::width()), kGripHeight * static_cast<float>(engine::Screen::height())};
  // One swipe for each change of side: while the plan keeps asking for the same side, nothing is
  // swiped again. Side 0 needs no swipe, as the plan holds it only from the start on. Swiping is
  // looked at before shooting, so a due change of side delays a tap.
  if (wanted != 0 && wanted != swipedTowards_) {
    gesture_ = Gesture::Swipe;
    gestureFrame_ = 0;
    strokeSign_ = wanted == 1 ? -1.f : 1.f;
    swipedTowards_ = wanted;
    finger.Press(grip);
    return;
  }
  if (ShouldShoot(position.z)) {
    gesture_ = Gesture::Tap;
    gestureFrame_ = 0;
    finger.Press(grip);
  }
}

}  // namespace nalo::bot
