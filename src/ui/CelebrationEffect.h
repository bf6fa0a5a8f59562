#pragma once
// CelebrationEffect: the confetti over a completed level (a part of UIModule; see there). Its
// carrier, "Celebration" under the UI object, holds the particles and an overlay camera that
// sees their layer only; the camera joins the main camera's stack while the confetti fly.

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "device/ParticlesHolder.h"

namespace nalo {

class CelebrationEffect {
 public:
  // Plays the effect over the scene through the main camera's overlay stack.
  void PlayCelebrationParticles();
  // Stops the effect at once, clears what it emitted and hides its carrier.
  void ClearCelebrationParticles();

  // The module's creation step: the carrier's camera draws as an overlay.
  void Create();

 protected:
  // Stored fields (the module's Describe names them).
  engine::Ref<ParticlesHolder> celebrationParticles;
  engine::Ref<engine::GameObject> celebrationParticlesRoot;
};

}  // namespace nalo
