#pragma once
// The audio classes that data files may name: AudioSource and AudioListener.

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
