#pragma once
// Where the frame loop reads real time from: the steady clock in a window, a hand-driven clock
// in tests and bots (so a run is the same every time).

#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual double now() const = 0;  // seconds, any origin
};

class RealClock final : public Clock {
 public:
  [[nodiscard]] double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock final : public Clock {
 public:
  [[nodiscard]] double now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
