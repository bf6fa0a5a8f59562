#pragma once
// The two small contracts of stepwise gameplay: a step of a Sequence and a countdown.

namespace nalo {

// One step of a Sequence: started once when its turn comes, then ticked once per frame until it
// reports complete.
class IStep {
 public:
  virtual ~IStep() = default;
  [[nodiscard]] virtual bool IsComplete() const = 0;
  virtual void Start() = 0;
  virtual void Tick(float deltaTime) = 0;
};

// Something that counts down: ticked by its owner, Stopped once it has run out.
class ITimer {
 public:
  virtual ~ITimer() = default;
  [[nodiscard]] virtual bool Stopped() const = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void Restart() = 0;
};

}  // namespace nalo
