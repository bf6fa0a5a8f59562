#pragma once
// Sequence: an ordered list of steps ticked once per frame, each step starting when the one
// before has completed. A sequence is a step itself, so sequences nest.
//
//   Sequence sequence;
//   sequence.AddStep(std::make_unique<ExecuteAction>([] { ... }));
//   sequence.AddStep(std::make_unique<WaitForDuration>(0.5f));
//   sequence.Start();
//   sequence.Tick(Time::deltaTime());   // each frame, until IsComplete()
//
// A tick either ticks the current step (while it is not complete) or hands over to the next
// one, starting it; so a step that completes on its first tick takes two ticks of its sequence.
// Steps are added before the first start only: AddStep on a started sequence logs
// "INVALID_SEQUENCE_OP" and adds nothing. A restart runs from the first step again without
// resetting the steps (they have no reset): a completed step is started again but already counts
// as complete.

#include "kit/IStep.h"

#include <memory>
#include <vector>

namespace nalo {

class Sequence final : public IStep, public ITimer {
 public:
  // False (and the step dropped) once the sequence has been started, or for a null step.
  bool AddStep(std::unique_ptr<IStep> step);

  void Start() override;
  void Restart() override;
  void Tick(float deltaTime) override;

  [[nodiscard]] bool IsComplete() const override { return complete_; }
  void SetComplete(bool complete) { complete_ = complete; }
  // Set by the first Start or Restart, never cleared.
  [[nodiscard]] bool IsRunning() const { return running_; }
  // A sequence never stops as a timer does.
  [[nodiscard]] bool Stopped() const override { return false; }

  bool autoRestart = false;  // start again from the first step after the last one completes

  [[nodiscard]] int currentIndex() const { return currentIndex_; }
  [[nodiscard]] int stepCount() const { return static_cast<int>(steps_.size()); }

 private:
  // The step at the current index, or null at or past the end.
  [[nodiscard]] IStep* CurrentStep() const;

  bool complete_ = false;
  bool running_ = false;
  std::vector<std::unique_ptr<IStep>> steps_;
  int currentIndex_ = 0;
};

}  // namespace nalo
