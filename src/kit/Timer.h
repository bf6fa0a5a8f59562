#pragma once
// Timer: a countdown in seconds. Start lets it count, each Tick takes the time off, and once the
// time is used up it stops for good; only Restart makes it count again, from the full duration.
//
//   Timer timer(2.f);
//   timer.Start();
//   timer.Tick(Time::deltaTime());   // each frame
//   if (timer.Stopped()) ...

#include "kit/IStep.h"

namespace nalo {

class Timer final : public ITimer {
 public:
  explicit Timer(float duration) : duration_(duration), baseDuration_(duration) {}

  // Lets it count; a stopped timer reads as running but stays stopped and counts no more.
  void Start() { running_ = true; }
  void Stop();
  void Restart() override;
  void Tick(float deltaTime) override;

  [[nodiscard]] bool IsRunning() const { return running_; }
  [[nodiscard]] bool Stopped() const override { return stopped_; }
  [[nodiscard]] float Duration() const { return duration_; }  // seconds left
  [[nodiscard]] float baseDuration() const { return baseDuration_; }

 private:
  bool running_ = false;
  bool stopped_ = false;
  float duration_;
  float baseDuration_;
};

}  // namespace nalo
