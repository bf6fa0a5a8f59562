#pragma once
// AutoQualityDecreaser: lowers the engine's graphics quality level one step when the frame rate
// stays low. The level flow calls Update every frame with the game time. A sample (one over the
// current frame's scaled time step) is taken when more than `_checkTime` has passed since the
// last one; once more than `_totalCheckCount` samples are in and their mean is below
// `_lowFPSThreshold`, the quality drops and the count starts again. So a decision needs at least
// 61 samples, more than 6.1 seconds apart from the first.
//
// The state is global and lasts for the whole run; it is reset only after a reduction.

namespace nalo {

class AutoQualityDecreaser {
 public:
  // `t`: game seconds since start-up.
  static void Update(float t);

  // Back to the start-up state (a new engine run in the same process, as tests make).
  static void Reset();

 private:
  static float _lowFPSThreshold;  // frames per second below which quality is lowered
  static float _checkTime;        // seconds: least time between two samples
  static float _totalCheckCount;  // samples needed before a decision
  static float _totalFPS;         // sum of the samples since the last reset
  static float _addedFPS;         // number of samples since the last reset
  static float _timestamp;        // seconds: game time of the last sample
};

}  // namespace nalo
