#pragma once
// A part of the engine that has its own step in the frame loop (physics, animation and tweens,
// rendering). The engine owns its subsystems and calls them in the order they were added.

namespace engine {

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  // Step 2, once per fixed step, after the components' fixed-step hooks: advance the
  // simulation by `seconds` and dispatch its contacts.
  virtual void FixedStep(float /*seconds*/) {}
  // Step 5: animators, clip players and tweens (game time and real time).
  virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  // Step 8: draw the frame, when there is a window or an offscreen target.
  virtual void Render() {}
};

}  // namespace engine
