#include "engine/physics/backend/ContactTracker.h"

#include "engine/physics/backend/Records.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Pairs in the order of their names: the serials, then the trigger flag. Negative: a first.
int Compare(const TrackedPair& a, const TrackedPair& b) {
  if (a.serialA != b.serialA) return a.serialA < b.serialA ? -1 : 1;
  if (a.serialB != b.serialB) return a.serialB < b.serialB ? -1 : 1;
  return static_cast<int>(a.trigger) - static_cast<int>(b.trigger);
}

}  // namespace

// Room for a busy scene from the start, so that a level's first pile-ups do not grow the
// lists step by step in the middle of play.
ContactTracker::ContactTracker() {
  // A strong run brings two hundred balls to a cannon level's end: their pile touches in
  // about fifteen hundred pairs.
  constexpr size_t kPairs = 2048;
  constexpr size_t kPoints = 4096;
  keys_.reserve(kPoints);
  points_.reserve(kPoints);
  contacts_.reserve(kPoints);
  current_.reserve(kPairs);
  previous_.reserve(kPairs);
  events_.reserve(2 * kPairs);
}

void ContactTracker::BeginStep() {
  keys_.clear();
  points_.clear();
  previous_.swap(current_);
  current_.clear();
  contacts_.clear();
  events_.clear();
}

ContactTracker::PointData& ContactTracker::AddKeyedPoint(const ColliderRecord& a, const ColliderRecord& b,
                                                         bool trigger, bool& swapped) {
  swapped = b.serial < a.serial;
  const ColliderRecord& first = swapped ? b : a;
  const ColliderRecord& second = swapped ? a : b;
  const auto sequence = static_cast<uint32_t>(points_.size());
  keys_.push_back({first.serial, second.serial, (trigger ? uint64_t{1} << 32 : 0) | sequence});
  // Filled in place: a copy built first and moved in costs more than the rest of the call.
  PointData& data = points_.emplace_back();
  data.recordA = &first;
  data.recordB = &second;
  return data;
}

void ContactTracker::AddPoint(const ColliderRecord& a, const glm::vec3& velocityA, const ColliderRecord& b,
                              const glm::vec3& velocityB, const glm::vec3& point, const glm::vec3& normalOnA,
                              float separation, float impulse) {
  bool swapped = false;
  PointData& data = AddKeyedPoint(a, b, false, swapped);
  data.point.point = point;
  data.point.normal = swapped ? -normalOnA : normalOnA;
  data.point.separation = separation;
  data.impulse = impulse;
  data.relativeVelocity = swapped ? velocityA - velocityB : velocityB - velocityA;
}

void ContactTracker::AddTriggerPoint(const ColliderRecord& a, const ColliderRecord& b, float separation) {
  bool swapped = false;
  PointData& data = AddKeyedPoint(a, b, true, swapped);
  data.point.separation = separation;
}

void ContactTracker::EndStep() {
  // The sequence keeps points of one pair in the order Bullet gave them, without a stable sort
  // (which would allocate).
  std::sort(keys_.begin(), keys_.end(), [](const PointKey& x, const PointKey& y) {
    if (x.serialA != y.serialA) return x.serialA < y.serialA;
    if (x.serialB != y.serialB) return x.serialB < y.serialB;
    return x.order < y.order;
  });
  for (const PointKey& key : keys_) {
    const PointData& data = points_[key.sequence()];
    const bool trigger = key.trigger();
    if (current_.empty() || current_.back().serialA != key.serialA || current_.back().serialB != key.serialB ||
        current_.back().trigger != trigger) {
      TrackedPair& pair = current_.emplace_back();  // filled in place, as the points are
      pair.serialA = key.serialA;
      pair.serialB = key.serialB;
      pair.trigger = trigger;
      pair.colliderA = data.recordA->colliderId;
      pair.colliderB = data.recordB->colliderId;
      pair.recordA = data.recordA;
      pair.recordB = data.recordB;
      pair.relativeVelocity = data.relativeVelocity;
      pair.closest = data.point.separation;
      pair.firstContact = static_cast<uint32_t>(contacts_.size());
    }
    TrackedPair& pair = current_.back();
    pair.closest = std::min(pair.closest, data.point.separation);
    if (!pair.trigger) {
      contacts_.push_back(data.point);
      ++pair.contactCount;
      pair.impulseOnA += data.point.normal * data.impulse;
    }
  }

  // This step's pairs against the last step's touching ones: both lists are sorted.
  size_t i = 0;
  size_t j = 0;
  auto skipUntouched = [&] {
    while (j < previous_.size() && !previous_[j].touching) ++j;
  };
  skipUntouched();
  while (i < current_.size() || j < previous_.size()) {
    const int order = i == current_.size()     ? 1
                      : j == previous_.size() ? -1
                                               : Compare(current_[i], previous_[j]);
    if (order == 0) {
      current_[i].touching = true;
      events_.push_back({ContactPhase::Stay, static_cast<uint32_t>(i)});
      ++i;
      ++j;
      skipUntouched();
    } else if (order < 0) {
      if (current_[i].closest <= kTouching) {
        current_[i].touching = true;
        events_.push_back({ContactPhase::Enter, static_cast<uint32_t>(i)});
      }
      ++i;
    } else {
      TrackedPair& ended = previous_[j];
      ended.contactCount = 0;  // its points belonged to an earlier step
      ended.impulseOnA = glm::vec3(0.f);
      events_.push_back({ContactPhase::Exit, static_cast<uint32_t>(j)});
      ++j;
      skipUntouched();
    }
  }
}

std::span<const ContactPoint> ContactTracker::ContactsOf(const TrackedPair& pair) const {
  if (pair.contactCount == 0) return {};
  return std::span<const ContactPoint>(contacts_).subspan(pair.firstContact, pair.contactCount);
}

void ContactTracker::Forget(uint64_t serial) {
  for (TrackedPair& pair : current_) {
    if (pair.serialA == serial || pair.serialB == serial) pair.touching = false;
  }
}

int ContactTracker::touchingCount() const {
  return static_cast<int>(std::count_if(current_.begin(), current_.end(), [](const TrackedPair& p) { return p.touching; }));
}

}  // namespace engine::detail
