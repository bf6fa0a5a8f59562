/*
 * Adds the mesh field after the fields of the base Renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/Describe.h"

namespace engine {

void MeshRenderer::Describe(FieldTable& f) {
  Renderer::Describe(f);
  f.Add("mesh", &MeshRenderer::mesh_);
}

}  // namespace engine
