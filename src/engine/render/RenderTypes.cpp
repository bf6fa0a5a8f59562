/*
 * Adds the rendering components, then the two asset types, to the registry it is given. It keeps
 * no state of its own.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

// Renderer is left out because its pure virtual methods make it abstract: only the concrete
// renderers can be created. Their Describe functions add the base's fields where they need them,
// as SkinnedMeshRenderer does.
void RegisterRenderTypes(TypeRegistry& registry) {
  registry.AddComponent<MeshRenderer>();
  registry.AddComponent<SkinnedMeshRenderer>();
  registry.AddComponent<Camera>();
  registry.AddComponent<FollowCamera>();
  registry.AddComponent<Light>();
  registry.AddComponent<ParticleSystem>();
  registry.AddComponent<TrailRenderer>();
  registry.AddComponent<WorldText>();
  registry.AddAsset<Material>();
  registry.AddAsset<Texture>();
}

}  // namespace engine
