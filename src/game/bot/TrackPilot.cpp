#include "game/bot/TrackPilot.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/CPIBallSpawn.h"
#include "game/CannonController.h"
#include "game/DoorDowngrade.h"
#include "game/DoorInteraction.h"
#include "game/EndBehaviour.h"
#include "game/GateInteractor.h"
#include "game/Interactions.h"
#include "game/InvaderBehaviour.h"
#include "game/InvaderCollision.h"
#include "game/MovementController.h"
#include "game/ObstacleInteraction.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"

#include <algorithm>
#include <cmath>

namespace nalo::bot {

namespace {

// Costs of the things on the track, in one currency: a loss outweighs everything, a narrowing
// outweighs the gain of a door, and being in line with an invader is worth a little.
constexpr float kNarrowing = 100.f;
constexpr float kUpgrade = -30.f;
constexpr float kBallDoor = -45.f;
constexpr float kInLine = -20.f;
constexpr float kMovePerUnit = 0.2f;  // a slight preference for staying put
// Passing within the player's clearance of an obstacle, a downgrade door or an invader, at the
// footprint's edge; it falls to nothing at the clearance's far side.
constexpr float kClose = 25.f;

// Room kept between a sensor and what it must not touch, units; covers the steering's lag.
constexpr float kAvoidMargin = 0.15f;
// A hit invader pulses to 1.2 times its size, contact volume included: it is avoided as if it
// were this much larger.
constexpr float kPulseRoom = 1.25f;
// How far inside a door the gate sensor should pass, units.
constexpr float kDoorMargin = 0.1f;
// The stretch in line with an invader: from this far before its contact volume to this far
// (cannon z), and how close to its centre line the cannon's shots count as aimed (world x).
constexpr float kAimFrom = 10.f;
constexpr float kAimTo = 4.f;
constexpr float kAimHalfWidth = 0.45f;

engine::Collider* ColliderOf(const engine::Component& component) {
  return component.gameObject().GetComponent<engine::Collider>();
}

}  // namespace

TrackPilot::TrackPilot(const PlayerLimits& limits)
    : planSwerveSpeed_(limits.planSwerveSpeed),
      reactionSeconds_(static_cast<float>(limits.reactionSeconds)),
      clearance_(limits.clearance),
      aimSlices_(std::max(1, static_cast<int>(std::lround(limits.aimAhead / kSlice)))),
      slices_(std::clamp(static_cast<int>(limits.lookAhead / kSlice), 2, kSlices)) {}

void TrackPilot::Clear() {
  cannon_ = {};
  movement_ = {};
  shield_ = {};
  gateSensor_ = {};
  bodySensor_ = {};
  endZ_ = 1e9f;
  things_.clear();
  framesToReplan_ = 0;
  plannedStep_ = -1;
}

bool TrackPilot::Read() {
  Clear();
  engine::World& world = engine::World::Current();
  CannonController* cannon = world.FindFirst<CannonController>();
  if (cannon == nullptr) return false;
  cannon_ = engine::Ref<CannonController>(cannon);
  if (auto* movement = cannon->GetComponent<MovementController>()) movement_ = engine::Ref<MovementController>(movement);
  if (ShieldController* shield = ShieldController::Instance()) shield_ = engine::Ref<ShieldController>(shield);
  if (auto* gate = cannon->gameObject().GetComponentInChildren<GateInteractor>()) {
    if (engine::Collider* c = ColliderOf(*gate)) gateSensor_.collider = engine::Ref<engine::Collider>(c);
  }
  if (auto* body = cannon->gameObject().GetComponentInChildren<Interactions>()) {
    if (engine::Collider* c = ColliderOf(*body)) bodySensor_.collider = engine::Ref<engine::Collider>(c);
  }
  MeasureSensor(gateSensor_);
  MeasureSensor(bodySensor_);

  const auto add = [this](Kind kind, engine::Collider* collider, InvaderBehaviour* invader) {
    if (collider == nullptr) return;
    Thing thing{.kind = kind, .collider = engine::Ref<engine::Collider>(collider)};
    if (invader != nullptr) thing.invader = engine::Ref<InvaderBehaviour>(invader);
    things_.push_back(std::move(thing));
  };
  std::vector<DoorInteraction*> upgrades;
  world.FindAll(upgrades);
  for (DoorInteraction* door : upgrades) {
    add(door->GetComponent<CPIBallSpawn>() != nullptr ? Kind::BallDoor : Kind::UpgradeDoor, ColliderOf(*door), nullptr);
  }
  std::vector<DoorDowngrade*> downgrades;
  world.FindAll(downgrades);
  for (DoorDowngrade* door : downgrades) add(Kind::DowngradeDoor, ColliderOf(*door), nullptr);
  std::vector<ObstacleInteraction*> obstacles;
  world.FindAll(obstacles);
  for (ObstacleInteraction* obstacle : obstacles) add(Kind::Obstacle, ColliderOf(*obstacle), nullptr);
  std::vector<InvaderCollision*> contacts;
  world.FindAll(contacts);
  for (InvaderCollision* contact : contacts) {
    InvaderBehaviour* invader = contact->gameObject().GetComponentInParent<InvaderBehaviour>();
    add(Kind::Invader, ColliderOf(*contact), invader);
    // Shots hit the invader's own body, which its behaviour's object carries.
    if (invader != nullptr) add(Kind::InLine, ColliderOf(*invader), invader);
  }
  if (const auto* end = world.FindFirst<EndBehaviour>(); end != nullptr && bodySensor_.collider) {
    if (const engine::Collider* line = ColliderOf(*end)) {
      endZ_ = line->bounds().min().z - (bodySensor_.offset.z + bodySensor_.extents.z);
    }
  }
  return true;
}

void TrackPilot::MeasureSensor(Sensor& sensor) const {
  const engine::Collider* collider = sensor.collider.Get();
  const CannonController* cannon = cannon_.Get();
  if (collider == nullptr || cannon == nullptr) return;
  const engine::Bounds b = collider->bounds();
  sensor.offset = b.center - cannon->transform().position();
  sensor.extents = b.extents;
}

float TrackPilot::CannonX() const {
  const CannonController* cannon = cannon_.Get();
  return cannon != nullptr ? cannon->transform().position().x : 0.f;
}

bool TrackPilot::Project(const Thing& thing, float cannonZ, Ahead& out) const {
  const engine::Collider* collider = thing.collider.Get();
  if (collider == nullptr || !collider->isActiveAndEnabled()) return false;
  const InvaderBehaviour* invader = thing.invader.Get();
  if ((thing.kind == Kind::Invader || thing.kind == Kind::InLine) && (invader == nullptr || !invader->IsAlive())) {
    return false;
  }
  const bool door = thing.kind == Kind::UpgradeDoor || thing.kind == Kind::BallDoor || thing.kind == Kind::DowngradeDoor;
  const Sensor& sensor = door ? gateSensor_ : bodySensor_;
  engine::Bounds b = collider->bounds();
  if (thing.kind == Kind::Invader) b.extents *= kPulseRoom;
  out.kind = thing.kind;
  out.band = 0;
  out.enter = b.min().z - (sensor.offset.z + sensor.extents.z);
  out.exit = b.max().z - (sensor.offset.z - sensor.extents.z);
  out.minX = b.min().x - sensor.offset.x - sensor.extents.x;
  out.maxX = b.max().x - sensor.offset.x + sensor.extents.x;
  switch (thing.kind) {
    case Kind::UpgradeDoor:
    case Kind::BallDoor:
      // The whole gate sensor inside the door.
      out.minX += 2.f * sensor.extents.x + kDoorMargin;
      out.maxX -= 2.f * sensor.extents.x + kDoorMargin;
      break;
    case Kind::InLine: {
      const float centre = b.center.x;
      out.minX = centre - kAimHalfWidth;
      out.maxX = centre + kAimHalfWidth;
      const float contact = out.enter;
      out.enter = contact - kAimFrom;
      out.exit = contact - kAimTo;
      break;
    }
    default:
      out.minX -= kAvoidMargin;
      out.maxX += kAvoidMargin;
      // The plan aims at the next slice's position and the cannon heads there at once: it must
      // not swerve into what it is still passing.
      out.exit += kSlice;
      // The player's clearance holds along the road too: it is out of the way before and after.
      out.band = clearance_;
      out.enter -= clearance_;
      out.exit += clearance_;
      break;
  }
  if (out.exit < cannonZ || out.enter > cannonZ + kSlice * static_cast<float>(slices_) || out.enter > endZ_) return false;
  return out.minX < out.maxX;
}

float TrackPilot::Cost(const Ahead& thing, float z, float x) const {
  if (z + kSlice <= thing.enter || z > thing.exit) return 0.f;
  if (x <= thing.minX || x >= thing.maxX) {
    const float outside = x <= thing.minX ? thing.minX - x : x - thing.maxX;
    return outside < thing.band ? kClose * (1.f - outside / thing.band) : 0.f;
  }
  // A narrowing costs in full in every slice it may happen in. A gain is shared out over its
  // slices, so that the plan cannot collect it twice; a gate that has acted has switched its
  // doors off and is no longer read.
  const float share = kSlice / std::max(kSlice, thing.exit - thing.enter);
  switch (thing.kind) {
    case Kind::DowngradeDoor:
    case Kind::Obstacle: {
      const ShieldController* shield = shield_.Get();
      const bool fatal = shield != nullptr && shield->shieldValue - ShieldController::kShieldStep < 0;
      return fatal ? kLoss : kNarrowing;
    }
    case Kind::UpgradeDoor: return kUpgrade * share;
    case Kind::BallDoor: return kBallDoor * share;
    case Kind::Invader: return kLoss;
    case Kind::InLine: return kInLine * share;
  }
  return 0.f;
}

float TrackPilot::TargetX() {
  // The plan looks a slice ahead and changes little from frame to frame: it is redone every few
  // frames, and at once when the cannon's range changes.
  const CannonController* cannon = cannon_.Get();
  const int step = cannon != nullptr && cannon->_clampData ? cannon->_clampData->clampValue : -1;
  if (framesToReplan_ > 0 && step == plannedStep_) {
    --framesToReplan_;
    return planned_;
  }
  plannedStep_ = step;
  planned_ = Plan();
  framesToReplan_ = kReplanFrames - 1;
  return planned_;
}

float TrackPilot::Plan() {
  const CannonController* cannon = cannon_.Get();
  if (cannon == nullptr) return 0.f;
  const float forward = std::max(0.1f, movement_ ? movement_->desiredSpeed : 5.f);
  // A player who acts late plans for where the cannon will be when the thumb acts.
  const glm::vec3 position = cannon->transform().position() + glm::vec3(0.f, 0.f, forward * reactionSeconds_);
  float lo = -3.f, hi = 3.f;
  if (cannon->_clampData) {
    if (const glm::vec2* range = cannon->_clampData->CurrentRange()) {
      lo = std::min(range->x, range->y) + 0.02f;
      hi = std::max(range->x, range->y) - 0.02f;
    }
  }
  if (const StateManager* state = StateManager::Instance(); state != nullptr && state->_cannonStates == CannonStates::Hold) {
    return std::clamp(position.x, lo, hi);
  }

  int count = 0;
  for (const Thing& thing : things_) {
    if (count == kMaxAhead) break;
    if (Project(thing, position.z, ahead_[static_cast<size_t>(count)])) ++count;
  }
  if (count == 0) return std::clamp(position.x, lo, hi);

  const int grid = std::clamp(static_cast<int>((hi - lo) / kGridStep) + 1, 1, kMaxGrid);
  const auto at = [&](int i) { return std::min(lo + static_cast<float>(i) * kGridStep, hi); };
  // Grid steps the cannon can shift while it travels one slice.
  const int reach = std::max(1, static_cast<int>(planSwerveSpeed_ * kSlice / forward / kGridStep));
  const int slices = std::clamp(static_cast<int>((endZ_ - position.z) / kSlice) + 1, 1, slices_);

  for (int s = slices - 1; s >= 0; --s) {
    const float z = position.z + static_cast<float>(s) * kSlice;
    auto& best = best_[static_cast<size_t>(s)];
    // This slice's own costs, thing by thing over the grid cells each one covers.
    std::fill(best.begin(), best.begin() + grid, 0.f);
    for (int k = 0; k < count; ++k) {
      const Ahead& thing = ahead_[static_cast<size_t>(k)];
      if (z + kSlice <= thing.enter || z > thing.exit) continue;
      const int first = std::max(0, static_cast<int>(std::floor((thing.minX - thing.band - lo) / kGridStep)));
      const int last = std::min(grid - 1, static_cast<int>(std::ceil((thing.maxX + thing.band - lo) / kGridStep)));
      for (int i = first; i <= last; ++i) best[static_cast<size_t>(i)] += Cost(thing, z, at(i));
    }
    if (s + 1 == slices) continue;
    const auto& later = best_[static_cast<size_t>(s + 1)];
    for (int i = 0; i < grid; ++i) {
      float next = 1e30f;
      for (int j = std::max(0, i - reach); j <= std::min(grid - 1, i + reach); ++j) {
        next = std::min(next, later[static_cast<size_t>(j)] + kMovePerUnit * kGridStep * static_cast<float>(std::abs(j - i)));
      }
      best[static_cast<size_t>(i)] += next;
    }
  }
  if (slices == 1) return std::clamp(position.x, lo, hi);

  // The cannon is where it is in slice 0; the target is the best position of slice 1, or of a
  // later one for a player that aims further ahead.
  const int here = std::clamp(static_cast<int>(std::lround((position.x - lo) / kGridStep)), 0, grid - 1);
  const auto& next = best_[1];
  int chosen = here;
  float chosenCost = 1e30f;
  for (int j = std::max(0, here - reach); j <= std::min(grid - 1, here + reach); ++j) {
    const float cost = next[static_cast<size_t>(j)] + kMovePerUnit * std::abs(at(j) - position.x);
    if (cost < chosenCost) {
      chosenCost = cost;
      chosen = j;
    }
  }
  // A player who acts late heads for where the chain goes a little further on.
  for (int s = 2; s <= std::min(aimSlices_, slices - 1); ++s) {
    const auto& later = best_[static_cast<size_t>(s)];
    const int from = chosen;
    float laterCost = 1e30f;
    for (int j = std::max(0, from - reach); j <= std::min(grid - 1, from + reach); ++j) {
      const float cost = later[static_cast<size_t>(j)] + kMovePerUnit * kGridStep * static_cast<float>(std::abs(j - from));
      if (cost < laterCost) {
        laterCost = cost;
        chosen = j;
      }
    }
  }
  return at(chosen);
}

}  // namespace nalo::bot
