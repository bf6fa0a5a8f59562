#pragma once
// FrameBuilder: turns the live scene (RenderRegistry) into a FrameData for one frame:
//   1. every live renderer's mesh, matrix and world bounds, once;
//   2. per base camera (by depth), then per overlay camera of its stack: the renderers in its
//      culling mask and view, opaque ones sorted by material and mesh and merged into instanced
//      batches, transparent ones (materials, particles, trails, texts) sorted farthest first;
//   3. the screen overlays, lowest order first.
// No GL here: it runs the same with or without a context.

#include "engine/render/FrameData.h"
#include "engine/render/ScreenDraw.h"

#include <memory>
#include <vector>

namespace engine {

class Renderer;
class ParticleSystem;
class TrailRenderer;
class WorldText;

class FrameBuilder {
 public:
  FrameBuilder();

  void Build(FrameData& out);

  // Textures for particles without a texture of their own.
  [[nodiscard]] const std::shared_ptr<Texture>& circleTexture() const { return circle_; }
  [[nodiscard]] const std::shared_ptr<Texture>& whiteTexture() const { return white_; }

 private:
  struct Drawn {
    Renderer* renderer;
    std::shared_ptr<Mesh> mesh;  // held for the frame: a skinned renderer may rebuild its own
    glm::mat4 model;
    Bounds bounds;
    int layer;
  };
  struct OpaqueItem {
    const Material* material;
    const Mesh* mesh;
    int subMesh;
    uint32_t drawn;  // into drawn_
  };

  void BuildPass(FrameData& out, const Camera& camera, bool overlay);
  void AddParticles(FrameData& out, const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                    const glm::vec3& eye, const glm::vec3& forward);
  void AddTrail(FrameData& out, const TrailRenderer& trail, const glm::vec3& eye, const glm::vec3& forward);
  void AddText(FrameData& out, WorldText& text, const glm::vec3& right, const glm::vec3& up, const glm::vec3& eye,
               const glm::vec3& forward);
  void AddSpriteBatch(FrameData& out, const Texture* texture, BlendMode blend, uint32_t firstIndex, float distance);
  void BuildOverlays(FrameData& out);

  std::shared_ptr<Material> defaultMaterial_;
  std::shared_ptr<Texture> circle_;
  std::shared_ptr<Texture> white_;
  std::vector<Drawn> drawn_;
  std::vector<OpaqueItem> opaque_;
  std::vector<Camera*> baseCameras_;
  std::vector<ScreenOverlay*> overlays_;
  std::vector<std::shared_ptr<Texture>> frameTextures_;  // text textures used this frame
  ScreenDraw screen_;
};

}  // namespace engine
