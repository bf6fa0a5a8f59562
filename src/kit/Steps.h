#pragma once
// The steps a Sequence is made of. Each completes on its first tick, except WaitForDuration,
// which completes once its own timer has run out.

#include "kit/IStep.h"
#include "kit/NaloAnimation.h"
#include "kit/Timer.h"

#include <functional>
#include <memory>
#include <utility>

namespace nalo {

// Start calls the action.
class ExecuteAction final : public IStep {
 public:
  explicit ExecuteAction(std::function<void()> action) : action_(std::move(action)) {}
  [[nodiscard]] bool IsComplete() const override { return complete_; }
  void Start() override;
  void Tick(float) override { complete_ = true; }

 private:
  std::function<void()> action_;
  bool complete_ = false;
};

// Start applies the animation record. PlayAnimation and StopAnimation do the same; the pair
// names the two ends of an animation in a sequence, sharing one record.
class AnimationStep : public IStep {
 public:
  explicit AnimationStep(std::shared_ptr<NaloAnimation> animation) : animation_(std::move(animation)) {}
  [[nodiscard]] bool IsComplete() const override { return complete_; }
  void Start() override;
  void Tick(float) override { complete_ = true; }

 private:
  std::shared_ptr<NaloAnimation> animation_;
  bool complete_ = false;
};

class PlayAnimation final : public AnimationStep {
 public:
  using AnimationStep::AnimationStep;
};

class StopAnimation final : public AnimationStep {
 public:
  using AnimationStep::AnimationStep;
};

// Waits `duration` seconds of game time: its timer is ticked by the engine's scaled frame time,
// whatever the sequence passes.
class WaitForDuration final : public IStep {
 public:
  explicit WaitForDuration(float duration) : timer_(duration) {}
  [[nodiscard]] bool IsComplete() const override { return complete_; }
  void Start() override { timer_.Start(); }
  void Tick(float deltaTime) override;

 private:
  Timer timer_;
  bool complete_ = false;
};

}  // namespace nalo
