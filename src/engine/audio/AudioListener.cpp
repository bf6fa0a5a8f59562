/*
 * Registers the listener with the running audio system while it is enabled, and passes the master
 * volume through to that system.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioListener::~AudioListener() {
  if (system_ != nullptr) system_->Unregister(*this);
}

float AudioListener::volume() {
  const AudioSystem* system = AudioSystem::TryCurrent();
  return system != nullptr ? system->masterVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* system = AudioSystem::TryCurrent()) system->SetMasterVolume(volume);
}

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::TryCurrent()) system->Register(*this);
}

void AudioListener::OnDisable() {
  // Goes by system_ and not TryCurrent, so that it leaves the system it joined.
  if (system_ != nullptr) system_->Unregister(*this);
}

}  // namespace engine
