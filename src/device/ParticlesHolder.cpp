/*
 * Forwards each call to every filled slot of the list, testing the handle first so that empty
 * slots are passed over.
 */
#include "device/ParticlesHolder.h"

namespace nalo {

engine::ParticleSystem* ParticlesHolder::operator[](int index) const {
  // The signed test comes before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= Length()) return nullptr;
  return particles[static_cast<size_t>(index)].Get();
}

bool ParticlesHolder::IsPlaying() const {
  for (const auto& system : particles) {
    if (system && system->isAlive()) return true;
  }
  return false;
}

void ParticlesHolder::Play() {
  for (const auto& system : particles) {
    if (system) system->Play();
  }
}

void ParticlesHolder::Emit(int count) {
  for (const auto& system : particles) {
    if (system) system->Emit(count);
  }
}

void ParticlesHolder::Stop(bool clearParticles) {
  for (const auto& system : particles) {
    if (system) system->Stop(clearParticles);
  }
}

}  // namespace nalo
