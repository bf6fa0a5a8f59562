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

TimeState& State() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return State().gameTime; }
double Time::realtimeSinceStartup() { return State().realNow; }
int64_t Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.f, scale); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(0.0001f, seconds); }

void Time::Reset(double startSeconds) {
  State() = TimeState{};
  State().realStart = startSeconds;
}

void Time::BeginFrame(double realSeconds) {
  TimeState& s = State();
  const double now = realSeconds - s.realStart;
  s.unscaledDeltaTime = static_cast<float>(std::max(0.0, now - s.realNow));
  s.realNow = now;
  s.frameDeltaTime = std::min(s.unscaledDeltaTime, s.maximumDeltaTime) * s.timeScale;
  s.deltaTime = s.frameDeltaTime;
  s.gameTime += s.frameDeltaTime;
  ++s.frameCount;
}

void Time::BeginFixedStep() { State().deltaTime = State().fixedDeltaTime; }
void Time::EndFixedStep() { State().deltaTime = State().frameDeltaTime; }

}  // namespace engine
