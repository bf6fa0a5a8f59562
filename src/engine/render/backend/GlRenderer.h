#pragma once
// GlRenderer: draws a FrameData with OpenGL 3.3 core into the current context's back buffer,
// keeping GPU copies of meshes and textures (uploaded on first use, again when their version
// changes, dropped after going unused for a while).

#include "engine/render/FrameData.h"
#include "engine/render/Image.h"
#include "engine/render/backend/GlShaders.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::backend {

struct DrawStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  double driverMilliseconds = 0;  // inside the GL calls that make the driver work
};

class GlRenderer {
 public:
  // Needs the context current. `samples` per pixel (multisampling; 0 or 1: none): the frame is
  // drawn into a multisampled target of its own and resolved into the back buffer. When the
  // programs do not build, ok() is false with error() set and Draw only clears.
  explicit GlRenderer(int samples);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] const std::string& error() const { return error_; }

  void Draw(const FrameData& frame, glm::ivec2 drawableSize);
  // The back buffer as drawn, before it is presented.
  [[nodiscard]] Image ReadPixels(glm::ivec2 drawableSize) const;
  [[nodiscard]] const DrawStats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };

  GpuMesh& MeshFor(const Mesh& mesh);
  GLuint TextureFor(const Texture* texture);
  void UploadMesh(const Mesh& mesh, GpuMesh& gpu);
  void BeginPass(const CameraPass& pass, glm::ivec2 drawable);
  void DrawMeshBatch(const MeshBatch& batch, const CameraPass& pass, bool transparent);
  void DrawSprites(const SpriteBatch& batch, const glm::mat4& viewProjection);
  void UseMeshProgram(const CameraPass& pass);
  void UseSpriteProgram(const glm::mat4& viewProjection);
  void SetBlend(BlendMode blend);
  void SetCull(bool cull);
  void PurgeUnused();
  // The framebuffer to draw into this frame: the multisampled target with at most
  // `maxSamples` (the quality level's), made again when its size or samples change, or 0.
  GLuint Target(glm::ivec2 drawable, int maxSamples);
  void ReleaseTarget();

  bool ok_ = false;
  std::string error_;
  MeshProgram mesh_;
  SpriteProgram sprite_;
  GLuint instanceBuffer_ = 0;
  GLuint spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
  GLuint whiteTexture_ = 0;
  int samples_ = 0;
  GLuint targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
  glm::ivec2 targetSize_{0};
  int targetSamples_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;      // by Mesh::uid
  std::unordered_map<int64_t, GpuTexture> textures_;  // by Texture's instance id
  int64_t frame_ = 0;
  DrawStats stats_;

  // State the current frame has set, to skip calls that change nothing.
  GLuint boundProgram_ = 0;
  const CameraPass* meshPass_ = nullptr;
  const Material* boundMaterial_ = nullptr;
  BlendMode blend_ = BlendMode::Opaque;
  bool cull_ = true;
};

}  // namespace engine::backend
