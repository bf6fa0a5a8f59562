/*
 * Adds the audio source and listener components to the registry that the caller passes in.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.AddComponent<AudioSource>();
  registry.AddComponent<AudioListener>();
}

}  // namespace engine
