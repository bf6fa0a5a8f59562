#pragma once
// What the animation module sees of a system of jobs.

namespace nalo {

class IAnimationSystem {
 public:
  virtual ~IAnimationSystem() = default;

  // Runs every job once.
  virtual void Execute(float deltaTime) = 0;
  // Ends jobs early: all of them, or with `invalidAnimationsOnly` those whose object is gone.
  // With `completeAnimations` each valid job jumps to its end state first.
  virtual void Clear(bool invalidAnimationsOnly, bool completeAnimations) = 0;
};

}  // namespace nalo
