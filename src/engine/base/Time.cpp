/*
 * Turns clock readings into the frame's real and game time, all kept in one shared state. Reset
 * fixes the origin, BeginFrame works out the steps once a frame, and BeginFixedStep and
 * EndFixedStep swap deltaTime for the fixed step and back. A new time scale or maximum shows in
 * deltaTime from the next BeginFrame.
 */
#include "engine/base/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
  double realStart = 0;    // clock reading at start-up
  double realNow = 0;      // seconds since start-up
  double gameTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float frameDeltaTime = 0;  // deltaTime outside fixed steps
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;
  int64_t frameCount = 0;
};

TimeState& SharedTimeState() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::deltaTime() { return SharedTimeState().deltaTime; }
float Time::unscaledDeltaTime() { return SharedTimeState().unscaledDeltaTime; }
double Time::time() { return SharedTimeState().gameTime; }
double Time::realtimeSinceStartup() { return SharedTimeState().realNow; }
int64_t Time::frameCount() { return SharedTimeState().frameCount; }
float Time::timeScale() { return SharedTimeState().timeScale; }
void Time::SetTimeScale(float scale) { SharedTimeState().timeScale = std::max(0.f, scale); }
float Time::fixedDeltaTime() { return SharedTimeState().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { SharedTimeState().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::maximumDeltaTime() { return SharedTimeState().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { SharedTimeState().maximumDeltaTime = std::max(0.0001f, seconds); }

// Replaces the whole state, so the time scale, fixed step and maximum also go back to their
// defaults.
void Time::Reset(double startSeconds) {
  SharedTimeState() = TimeState{};
  SharedTimeState().realStart = startSeconds;
}

void Time::BeginFrame(double realSeconds) {
  TimeState& s = SharedTimeState();
  const double now = realSeconds - s.realStart;
  // Needs the previous realNow, so it comes before the update; a reading that goes back gives 0,
  // not a negative step.
  s.unscaledDeltaTime = static_cast<float>(std::max(0.0, now - s.realNow));
  s.realNow = now;
  // Capped first, then scaled: a stall of 0.5 s at time scale 2 gives 0.1 * 2 = 0.2 s of game
  // time, while unscaledDeltaTime stays 0.5.
  s.frameDeltaTime = std::min(s.unscaledDeltaTime, s.maximumDeltaTime) * s.timeScale;
  s.deltaTime = s.frameDeltaTime;
  s.gameTime += s.frameDeltaTime;
  ++s.frameCount;
}

void Time::BeginFixedStep() { SharedTimeState().deltaTime = SharedTimeState().fixedDeltaTime; }
void Time::EndFixedStep() { SharedTimeState().deltaTime = SharedTimeState().frameDeltaTime; }

}  // namespace engine
