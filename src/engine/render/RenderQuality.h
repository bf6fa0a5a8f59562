#pragma once
// RenderQuality: what the renderer spends at each of the engine's quality levels
// (Application::QualityLevel, 0 the lowest; the frame-rate watcher lowers it one step at a time
// when frames come too slowly). Each step down costs visibly less:
//
//   level  particles emitted  multisampling
//   2      all                up to 4 samples
//   1      half               up to 2 samples
//   0      a quarter          none
//
// Particle systems read it when they emit (fewer particles to simulate, build and draw: a burst
// of 40 sparks is 20, then 10, so every effect keeps its shape), the frame builder when it hands
// the frame to the GL backend (fewer samples to shade and resolve).

#include "engine/base/Application.h"

#include <algorithm>

namespace engine {

struct RenderQuality {
  float particleShare = 1.f;  // of the particles each system would emit
  int maxSamples = 4;         // multisampling at most this many samples; below 2, none

  [[nodiscard]] static RenderQuality ForLevel(int level) {
    switch (std::clamp(level, 0, Application::MaxQualityLevel)) {
      case 0: return {.particleShare = 0.25f, .maxSamples = 0};
      case 1: return {.particleShare = 0.5f, .maxSamples = 2};
      default: return {};
    }
  }
  [[nodiscard]] static RenderQuality Current() { return ForLevel(Application::QualityLevel()); }
};

}  // namespace engine
