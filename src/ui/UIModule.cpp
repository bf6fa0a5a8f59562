#include "ui/UIModule.h"

#include "core/NaloTemplate.h"
#include "kit/ParticlesHolder.h"
#include "ui/AudioModule.h"

namespace nalo {

void UIModule::OnCreate() {
  audio.Reset(NaloTemplate::Audio());
  displayedTotalCoins = -1;
}

AudioModule* UIModule::Audio() const { return audio.Get(); }

void UIModule::ClearCelebrationParticles() {
  ParticlesHolder* particles = celebrationParticles.Get();
  if (particles == nullptr) return;
  particles->Stop(true);
  if (engine::GameObject* root = celebrationParticlesRoot.Get()) root->SetActive(false);
}

}  // namespace nalo
