/*
 * Samples the frame rate at intervals and lowers the quality level once the mean of enough samples
 * is too low. All state is static, shared by every caller.
 */
#include "device/AutoQualityDecreaser.h"

#include "engine/base/Application.h"
#include "engine/base/Time.h"

namespace nalo {

float AutoQualityDecreaser::_lowFPSThreshold = 30.f;
float AutoQualityDecreaser::_checkTime = 0.1f;
float AutoQualityDecreaser::_totalCheckCount = 60.f;
float AutoQualityDecreaser::_totalFPS = 0.f;
float AutoQualityDecreaser::_addedFPS = 0.f;
float AutoQualityDecreaser::_timestamp = 0.f;

void AutoQualityDecreaser::Update(float t) {
  if (!(t - _timestamp > _checkTime)) return;
  _timestamp = t;

  const float sample = 1.f / engine::Time::deltaTime();
  _addedFPS += 1.f;
  _totalFPS += sample;
  const float average = _totalFPS / _addedFPS;
  if (average < _lowFPSThreshold && _addedFPS > _totalCheckCount) {
    engine::Application::DecreaseQualityLevel();
    // The timestamp is kept, so the next round's first sample still waits out _checkTime.
    _addedFPS = 0.f;
    _totalFPS = 0.f;
  }
}

void AutoQualityDecreaser::Reset() {
  _totalFPS = 0.f;
  _addedFPS = 0.f;
  _timestamp = 0.f;
}

}  // namespace nalo
