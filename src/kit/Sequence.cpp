/*
 * Walks an index through the steps: Tick works on the current one, moves on when it is complete,
 * and finishes or restarts past the last.
 */
#include "kit/Sequence.h"

#include "engine/base/Log.h"

namespace nalo {

bool Sequence::AddStep(std::unique_ptr<IStep> step) {
  if (running_) {
    engine::Log::Error("INVALID_SEQUENCE_OP");
    return false;
  }
  if (!step) return false;
  steps_.push_back(std::move(step));
  return true;
}

void Sequence::Start() {
  currentIndex_ = 0;
  // Tick returns at once while this is set, so a finished sequence could not run again without
  // clearing it.
  complete_ = false;
  running_ = true;
  if (IStep* first = CurrentStep()) first->Start();
}

void Sequence::Restart() { Start(); }

void Sequence::Tick(float deltaTime) {
  if (!running_ || complete_) return;
  // An empty sequence has no current step: it runs straight past its end.
  if (IStep* step = CurrentStep(); step != nullptr && !step->IsComplete()) {
    step->Tick(deltaTime);
    return;
  }
  // With two steps the index goes 0, 1, 2; at 2 there is no step left, so the sequence ends.
  ++currentIndex_;
  if (IStep* next = CurrentStep()) {
    next->Start();
    return;
  }
  if (autoRestart) {
    Restart();
  } else {
    complete_ = true;
  }
}

IStep* Sequence::CurrentStep() const {
  return currentIndex_ >= 0 && currentIndex_ < static_cast<int>(steps_.size()) ? steps_[static_cast<size_t>(currentIndex_)].get()
                                                                              : nullptr;
}

}  // namespace nalo
