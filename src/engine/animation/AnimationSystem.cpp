/*
 * Steps the registered components once per frame, in the order they were added. Add and Remove may
 * be called from within a step: removal only blanks the entry, and Compact erases the blanks after
 * the loop.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/scene/Component.h"

#include <algorithm>
#include <cassert>

namespace engine {

AnimationSystem* AnimationSystem::current_ = nullptr;

AnimationSystem::AnimationSystem() {
  assert(current_ == nullptr && "only one AnimationSystem exists at a time");
  current_ = this;
  entries_.reserve(64);
}

AnimationSystem::~AnimationSystem() {
  if (current_ == this) current_ = nullptr;
}

void AnimationSystem::Add(Component& component, Step step) {
  // A component already listed keeps its place and its step.
  for (const Entry& e : entries_) {
    if (e.component == &component) return;
  }
  entries_.push_back({&component, component.id(), step});
}

void AnimationSystem::Remove(const Component& component) {
  for (Entry& e : entries_) {
    if (e.component == &component) {
      e.component = nullptr;
      holes_ = true;
    }
  }
  // Erasing during the loop would shift entries under the index in Animate.
  if (!running_) Compact();
}

int AnimationSystem::count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.component != nullptr && ObjectTable::Resolve(e.id) == e.component;
  }));
}

void AnimationSystem::Compact() {
  if (!holes_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
  holes_ = false;
}

void AnimationSystem::Animate(float deltaTime, float unscaledDeltaTime) {
  running_ = true;
  // Fixed before the loop, so entries added by a step wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry e = entries_[i];  // a copy: steps may add entries
    if (e.component == nullptr) continue;
    // The id is resolved before the pointer is used, as the component may have been destroyed
    // without a Remove.
    if (ObjectTable::Resolve(e.id) != e.component) {
      entries_[i].component = nullptr;
      holes_ = true;
      continue;
    }
    if (!e.component->isActiveAndEnabled()) continue;
    e.step(*e.component, deltaTime, unscaledDeltaTime);
  }
  running_ = false;
  Compact();
}

}  // namespace engine
