#include "engine/physics/backend/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace engine::detail {
namespace {

auto KeyOf(const TrackedPair& p) { return std::make_tuple(p.serialA, p.serialB, p.trigger); }

bool SamePair(const TrackedPair& a, const TrackedPair& b) { return KeyOf(a) == KeyOf(b); }

}  // namespace

// Room for a busy scene from the start, so that a level's first pile-ups do not grow the
// lists step by step in the middle of play.
ContactTracker::ContactTracker() {
  constexpr size_t kPairs = 512;  // a cannon level's pile of balls reaches a few hundred
  constexpr size_t kPoints = 1024;
  raw_.reserve(kPoints);
  contacts_.reserve(kPoints);
  current_.reserve(kPairs);
  touching_.reserve(kPairs);
  next_.reserve(kPairs);
  events_.reserve(2 * kPairs);
}

void ContactTracker::BeginStep() {
  raw_.clear();
  current_.clear();
  contacts_.clear();
  events_.clear();
}

void ContactTracker::AddPoint(const ContactSide& a, const ContactSide& b, bool trigger, const glm::vec3& point,
                              const glm::vec3& normalOnA, float separation, float impulse) {
  const bool swap = b.serial < a.serial;
  const ContactSide& first = swap ? b : a;
  const ContactSide& second = swap ? a : b;
  RawPoint raw;
  raw.pair.serialA = first.serial;
  raw.pair.serialB = second.serial;
  raw.pair.trigger = trigger;
  raw.pair.colliderA = first.collider;
  raw.pair.colliderB = second.collider;
  raw.pair.relativeVelocity = second.velocity - first.velocity;
  raw.sequence = static_cast<uint32_t>(raw_.size());
  raw.point = ContactPoint{point, swap ? -normalOnA : normalOnA, separation};
  raw.impulse = impulse;
  raw_.push_back(raw);
}

void ContactTracker::EndStep() {
  // The sequence keeps points of one pair in the order Bullet gave them, without a stable sort
  // (which would allocate).
  std::sort(raw_.begin(), raw_.end(), [](const RawPoint& x, const RawPoint& y) {
    return std::make_tuple(x.pair.serialA, x.pair.serialB, x.pair.trigger, x.sequence) <
           std::make_tuple(y.pair.serialA, y.pair.serialB, y.pair.trigger, y.sequence);
  });
  for (const RawPoint& raw : raw_) {
    if (current_.empty() || !SamePair(current_.back(), raw.pair)) {
      TrackedPair pair = raw.pair;
      pair.closest = raw.point.separation;
      pair.firstContact = static_cast<uint32_t>(contacts_.size());
      pair.contactCount = 0;
      current_.push_back(pair);
    }
    TrackedPair& pair = current_.back();
    pair.closest = std::min(pair.closest, raw.point.separation);
    if (!pair.trigger) {
      contacts_.push_back(raw.point);
      ++pair.contactCount;
      pair.impulseOnA += raw.point.normal * raw.impulse;
    }
  }

  next_.clear();
  size_t i = 0;
  size_t j = 0;
  while (i < current_.size() || j < touching_.size()) {
    const bool takeCurrent = j == touching_.size() || (i < current_.size() && KeyOf(current_[i]) < KeyOf(touching_[j]));
    const bool takeBoth = i < current_.size() && j < touching_.size() && SamePair(current_[i], touching_[j]);
    if (takeBoth) {
      events_.push_back({ContactPhase::Stay, current_[i]});
      next_.push_back(current_[i]);
      ++i;
      ++j;
    } else if (takeCurrent) {
      if (current_[i].closest <= kTouching) {
        events_.push_back({ContactPhase::Enter, current_[i]});
        next_.push_back(current_[i]);
      }
      ++i;
    } else {
      TrackedPair ended = touching_[j];
      ended.contactCount = 0;  // its points belonged to an earlier step
      ended.impulseOnA = glm::vec3(0.f);
      events_.push_back({ContactPhase::Exit, ended});
      ++j;
    }
  }
  touching_.swap(next_);
}

std::span<const ContactPoint> ContactTracker::ContactsOf(const TrackedPair& pair) const {
  if (pair.contactCount == 0) return {};
  return std::span<const ContactPoint>(contacts_).subspan(pair.firstContact, pair.contactCount);
}

void ContactTracker::Forget(uint64_t serial) {
  std::erase_if(touching_, [serial](const TrackedPair& p) { return p.serialA == serial || p.serialB == serial; });
}

}  // namespace engine::detail
