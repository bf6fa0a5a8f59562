#pragma once
// The rendering classes that data files name: MeshRenderer, SkinnedMeshRenderer, Camera,
// FollowCamera, Light, ParticleSystem, TrailRenderer, WorldText (components) and Material,
// Texture (assets). Registered with every engine, with or without a window.

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
