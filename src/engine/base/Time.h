#pragma once
// Frame time. Game time is scaled by the time scale (0 pauses it); real time is not. Read the
// values anywhere during a frame; the frame loop sets them.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of this frame: scaled (0 while paused) and unscaled. During a fixed step
  // deltaTime() is the fixed step.
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float unscaledDeltaTime();
  // Game seconds since start-up (scaled), and real seconds since start-up.
  [[nodiscard]] static double time();
  [[nodiscard]] static double realtimeSinceStartup();
  [[nodiscard]] static double unscaledTime() { return realtimeSinceStartup(); }
  [[nodiscard]] static int64_t frameCount();

  [[nodiscard]] static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0

  // Seconds per physics step (default 0.02, i.e. 50 steps a second).
  [[nodiscard]] static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // The longest game step one frame may take (default 0.1 s): a long stall does not turn into
  // a burst of physics steps.
  [[nodiscard]] static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

 private:
  friend class Engine;
  friend class FrameClockDriver;
  // Start-up is at clock reading `startSeconds`; the first frame's time counts from it.
  static void Reset(double startSeconds);
  static void BeginFrame(double realSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
