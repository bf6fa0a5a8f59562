#pragma once
// The tween library's place in the frame loop: owns the run's TweenManager and advances it in
// step 5 (after the animators), game-time tweens by the scaled and real-time tweens by the
// unscaled frame time.

#include "engine/base/Subsystem.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class TweenSystem final : public Subsystem {
 public:
  [[nodiscard]] TweenManager& manager() { return manager_; }
  void Animate(float deltaTime, float unscaledDeltaTime) override { manager_.Update(deltaTime, unscaledDeltaTime); }

 private:
  TweenManager manager_;
};

}  // namespace engine
