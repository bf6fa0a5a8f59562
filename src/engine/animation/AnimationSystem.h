#pragma once
// The animation step of the frame loop (step 5, before the tweens): advances every enabled
// Animator and ClipPlayer, which add themselves when they are enabled and leave when disabled.
// They run in the order they were enabled; one enabled during the step waits for the next frame.

#include "engine/base/Subsystem.h"
#include "engine/scene/Object.h"

#include <cassert>
#include <vector>

namespace engine {

class Component;

class AnimationSystem final : public Subsystem {
 public:
  using Step = void (*)(Component& component, float deltaTime, float unscaledDeltaTime);

  AnimationSystem();
  ~AnimationSystem() override;

  // The system of the running engine; TryCurrent is null when there is none.
  [[nodiscard]] static AnimationSystem& Current() {
    assert(current_ != nullptr && "no AnimationSystem exists");
    return *current_;
  }
  [[nodiscard]] static AnimationSystem* TryCurrent() { return current_; }

  void Add(Component& component, Step step);
  void Remove(const Component& component);
  [[nodiscard]] int count() const;

  void Animate(float deltaTime, float unscaledDeltaTime) override;

 private:
  struct Entry {
    Component* component;  // null: removed
    ObjectId id;
    Step step;
  };
  void Compact();

  static AnimationSystem* current_;
  std::vector<Entry> entries_;
  bool running_ = false;
  bool holes_ = false;
};

}  // namespace engine
