/*
 * Draws one prepared FrameData with OpenGL: it uploads the frame's instances and sprites, runs
 * each camera pass with opaque batches before transparent ones, lays the overlay on top and
 * resolves multisampling into the back buffer. Meshes and textures are copied to the GPU when
 * first drawn or when their version changes, and freed after long disuse. The bound program, pass,
 * material, blend and cull states are mirrored in members to skip repeated calls, so code that
 * changes them in GL must keep the mirrors in step. The context must be current for every call,
 * construction and destruction included.
 */
#include "engine/render/backend/GlRenderer.h"

#include "engine/base/Log.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine::backend {
namespace {

// GPU copies unused for this many frames are freed (about ten seconds at 60 frames a second).
constexpr int64_t kKeepFrames = 600;

// One interleaved vertex as the GPU reads it: 12 bytes of position, 12 of normal, 8 of uv and 4 of
// colour make 36. The attribute pointers in UploadMesh follow this layout, so change both
// together.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
static_assert(sizeof(MeshVertex) == 36, "the vertex layout below assumes no padding");

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }  // GL's buffer offsets are pointers

// Time spent inside the GL calls that make the driver work (draws, clears, uploads, the
// resolve), kept apart from the renderer's own time. A software driver shades vertices inside
// the draw call, and that is the GPU's work, not ours.
class DriverTime {
 public:
  explicit DriverTime(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  // The time is added when the scope ends. Nested scopes on the same total would count their
  // shared time twice.
  ~DriverTime() { total_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count(); }
  DriverTime(const DriverTime&) = delete;
  DriverTime& operator=(const DriverTime&) = delete;

 private:
  double& total_;
  std::chrono::steady_clock::time_point start_;
};

// Sums the normals of the triangles around each vertex. The cross product is left unnormalized,
// and its length is twice the triangle's area, so large triangles weigh more. Vertices that share
// a position but not an index are not smoothed together.
std::vector<glm::vec3> SmoothNormals(const Mesh& mesh) {
  std::vector<glm::vec3> normals(static_cast<size_t>(mesh.vertexCount()), glm::vec3(0.f));
  const auto v = mesh.vertices();
  const auto t = mesh.triangles();
  // The bound skips an incomplete triangle at the end: with 7 indices, only 0 to 5 are used.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const glm::vec3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    normals[t[i]] += n;
    normals[t[i + 1]] += n;
    normals[t[i + 2]] += n;
  }
  // A vertex that no triangle uses, or whose normals cancel out, has no direction to normalize and
  // gets straight up, which avoids dividing by zero.
  for (glm::vec3& n : normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0);
  return normals;
}

GLint MinFilter(TextureFilter f) {
  switch (f) {
    case TextureFilter::Point: return GL_NEAREST;
    case TextureFilter::Bilinear: return GL_LINEAR;
    case TextureFilter::Trilinear: return GL_LINEAR_MIPMAP_LINEAR;
  }
  return GL_LINEAR;
}

}  // namespace

// Creates the objects that live as long as the renderer. When a shader fails to build it returns
// early with ok_ unset, and Draw then only clears to black.
GlRenderer::GlRenderer(int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // 0 means no multisampling, and a request of 1 becomes 0 as well. Asking for 8 where the driver
  // allows 4 gives 4.
  samples_ = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  if (!BuildMeshProgram(mesh_, error_) || !BuildSpriteProgram(sprite_, error_)) {
    Log::Error("The renderer's shaders do not build, so nothing is drawn: {}", error_);
    return;
  }
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glGenBuffers(1, &spriteIbo_);
  // The vertex array remembers the index buffer and, through the pointer calls, which vertex
  // buffer feeds each attribute. Draw can therefore refill both buffers without describing the
  // layout again.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo_);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);

  // A single white pixel, bound wherever a material or sprite has no texture or an empty image.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without this the one-level texture would be
  // incomplete and would not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glUseProgram(mesh_.id);
  // Sampler settings stay with the program, so unit 0 is set once here; Draw selects that unit
  // before it binds textures.
  glUniform1i(mesh_.texture, 0);
  glUseProgram(sprite_.id);
  glUniform1i(sprite_.texture, 0);
  glUseProgram(0);
  ok_ = true;
}

GlRenderer::~GlRenderer() {
  ReleaseTarget();
  for (auto& [uid, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteBuffers(1, &spriteVbo_);
  glDeleteBuffers(1, &spriteIbo_);
  glDeleteTextures(1, &whiteTexture_);
  if (mesh_.id != 0) glDeleteProgram(mesh_.id);
  if (sprite_.id != 0) glDeleteProgram(sprite_.id);
}

// Fills the mesh's GPU buffers, creating them on first use. Later uploads reuse the vertex array
// and its layout and replace only the data. Normals, uvs and colours may each be empty; otherwise
// they need an entry per vertex, since they are read with the position's index.
void GlRenderer::UploadMesh(const Mesh& mesh, GpuMesh& gpu) {
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, color)));
    // The model matrix, one per instance; its buffer and offset are set at each draw.
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(kModel + i);
      // A divisor of 1 moves to the next matrix once per instance instead of once per vertex. A
      // matrix takes four attribute slots, one for each column.
      glVertexAttribDivisor(kModel + i, 1);
    }
  } else {
    glBindVertexArray(gpu.vao);
  }
  const auto positions = mesh.vertices();
  const auto normals = mesh.normals();
  const auto uvs = mesh.uvs();
  const auto colors = mesh.colors();
  // Normals are worked out only for a mesh that brings none; missing uvs become zero and missing
  // colours white further down.
  const std::vector<glm::vec3> computed = normals.empty() ? SmoothNormals(mesh) : std::vector<glm::vec3>();
  std::vector<MeshVertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    MeshVertex& v = vertices[i];
    const glm::vec3 n = normals.empty() ? computed[i] : normals[i];
    const glm::vec2 uv = uvs.empty() ? glm::vec2(0.f) : uvs[i];
    const Rgba8 c = colors.empty() ? Rgba8{255, 255, 255, 255} : ToRgba8(colors[i]);
    std::memcpy(v.position, &positions[i], sizeof(v.position));
    std::memcpy(v.normal, &n, sizeof(v.normal));
    std::memcpy(v.uv, &uv, sizeof(v.uv));
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
  }
  DriverTime upload(stats_.driverMilliseconds);
  // The vertex buffer has to be bound by hand because a vertex array does not restore this
  // binding. The index buffer did come back with the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  const auto indices = mesh.triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  gpu.version = mesh.version();
}

// A new map entry has no vertex array yet, so first use and a changed version take the same upload
// path. Stamping the frame keeps PurgeUnused away from the copy.
GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  GpuMesh& gpu = meshes_[mesh.uid()];
  if (gpu.vao == 0 || gpu.version != mesh.version()) UploadMesh(mesh, gpu);
  gpu.lastUsed = frame_;
  return gpu;
}

// Returns the texture's GPU name, uploading first when the copy is missing or stale. It binds the
// texture only while uploading, so callers must still bind the result.
GLuint GlRenderer::TextureFor(const Texture* texture) {
  if (texture == nullptr || texture->image().empty()) return whiteTexture_;
  GpuTexture& gpu = textures_[texture->instanceId()];
  gpu.lastUsed = frame_;
  if (gpu.id != 0 && gpu.version == texture->version()) return gpu.id;
  if (gpu.id == 0) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  const Image& image = texture->image();
  // Images keep their rows from the top; GL's first row is the bottom (v = 0).
  std::vector<Rgba8> flipped(image.pixels().size());
  const auto w = static_cast<size_t>(image.width());
  for (int y = 0; y < image.height(); ++y) {
    // In an image 4 rows high, row 0 goes to row 3 and row 1 to row 2.
    std::memcpy(&flipped[static_cast<size_t>(image.height() - 1 - y) * w], &image.pixels()[static_cast<size_t>(y) * w],
                w * sizeof(Rgba8));
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const TextureFilter filter = texture->filter();
  {
    DriverTime upload(stats_.driverMilliseconds);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // The upload replaces only the full-size level, so the smaller ones have to be made again each
    // time.
    if (filter == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
  }
  // Sampling settings are applied only on this upload path. They still follow SetFilter and
  // SetWrap, because both raise the version.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gpu.version = texture->version();
  return gpu.id;
}

// Skips the GL calls when the mode is already set. This relies on blend_ matching GL, which Draw
// ensures by setting both at the start of a frame.
void GlRenderer::SetBlend(BlendMode blend) {
  if (blend == blend_) return;
  blend_ = blend;
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Alpha of the picture stays opaque: what lands on it only adds coverage.
  if (blend == BlendMode::Additive) {
    // Adds the source colour, scaled by its alpha, and leaves the destination's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Over a destination alpha of 1, a source alpha of 0.25 gives 0.25 + 1 * 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void GlRenderer::SetCull(bool cull) {
  if (cull == cull_) return;
  cull_ = cull;
  if (cull) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// Binds the mesh program and sends the camera's uniforms once per pass. The pass is recognized by
// its address, so meshPass_ has to be cleared whenever the uniforms must be sent again, as
// BeginPass does.
void GlRenderer::UseMeshProgram(const CameraPass& pass) {
  if (boundProgram_ != mesh_.id) {
    glUseProgram(mesh_.id);
    boundProgram_ = mesh_.id;
  }
  if (meshPass_ == &pass) return;
  meshPass_ = &pass;
  const glm::mat4 vp = pass.projection * pass.view;
  glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(mesh_.eye, 1, glm::value_ptr(pass.position));
}

// The matrix is sent on every call, since camera passes and the overlay use different ones.
void GlRenderer::UseSpriteProgram(const glm::mat4& viewProjection) {
  if (boundProgram_ != sprite_.id) {
    glUseProgram(sprite_.id);
    boundProgram_ = sprite_.id;
  }
  glUniformMatrix4fv(sprite_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

// Draws one submesh for a run of instances whose matrices Draw has already put in instanceBuffer_.
// Material uniforms and the texture are set only when the material differs from the last one
// drawn, so a material must not change during a frame.
void GlRenderer::DrawMeshBatch(const MeshBatch& batch, const CameraPass& pass, bool transparent) {
  const SubMesh sub = batch.mesh->subMesh(batch.subMesh);
  if (sub.indexCount == 0 || batch.instanceCount == 0) return;
  UseMeshProgram(pass);
  const Material& m = *batch.material;
  if (boundMaterial_ != &m) {
    boundMaterial_ = &m;
    const Color c = m.color();
    glUniform4f(mesh_.color, c.r, c.g, c.b, c.a);
    glUniform1i(mesh_.lit, m.shader() == Shader::Lit ? 1 : 0);
    glUniform1f(mesh_.smoothness, std::clamp(m.smoothness(), 0.f, 1.f));
    const glm::vec2 s = m.mainTextureScale(), o = m.mainTextureOffset();
    glUniform4f(mesh_.uvTransform, s.x, s.y, o.x, o.y);
    glBindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture().get()));
  }
  SetCull(!m.doubleSided());
  // An opaque batch ignores its material's blend mode.
  SetBlend(transparent ? m.blend() : BlendMode::Opaque);
  GpuMesh& gpu = MeshFor(*batch.mesh);
  glBindVertexArray(gpu.vao);
  // MeshFor may have bound the mesh's own vertex buffer, so the instance buffer is bound after it;
  // the pointer calls below take whichever buffer is bound now.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // GL 3.3 has no draw call that starts at a given instance, so the matrix attributes are pointed
  // at the first one instead. With 64 bytes per matrix, instance 10 starts at byte 640, and its
  // columns lie 16 bytes apart.
  const size_t first = static_cast<size_t>(batch.firstInstance) * sizeof(glm::mat4);
  for (GLuint i = 0; i < 4; ++i) {
    glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), Offset(first + i * sizeof(glm::vec4)));
  }
  {
    DriverTime t(stats_.driverMilliseconds);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            Offset(sub.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(batch.instanceCount));
  }
  ++stats_.drawCalls;
  // A submesh of 36 indices drawn 10 times counts as 120 triangles.
  stats_.triangles += static_cast<int64_t>(sub.indexCount / 3) * batch.instanceCount;
}

// Draws a range of the sprite buffers that Draw filled, for camera passes and for the overlay
// alike. The vertices are already placed, so the matrix is the only transform given.
void GlRenderer::DrawSprites(const SpriteBatch& batch, const glm::mat4& viewProjection) {
  if (batch.indexCount == 0) return;
  UseSpriteProgram(viewProjection);
  meshPass_ = nullptr;  // the sprite program took the uniforms' place
  // The sprite's texture replaces the material's on unit 0, so the next mesh must bind its own
  // again even if its material is unchanged.
  boundMaterial_ = nullptr;
  // Sprites show from both sides, whichever way their corners wind.
  SetCull(false);
  SetBlend(batch.blend);
  glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
  glBindVertexArray(spriteVao_);
  {
    DriverTime t(stats_.driverMilliseconds);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   Offset(batch.firstIndex * sizeof(uint32_t)));
  }
  ++stats_.drawCalls;
  stats_.triangles += batch.indexCount / 3;
}

// Turns the camera's viewport from fractions of the picture into pixels and clears that part as
// asked. On a 720 by 1280 picture, (0.5, 0, 0.5, 1) gives x 360, y 0, width 360 and height 1280.
void GlRenderer::BeginPass(const CameraPass& pass, glm::ivec2 drawable) {
  const auto x = static_cast<GLint>(std::lround(pass.viewport.x * static_cast<float>(drawable.x)));
  const auto y = static_cast<GLint>(std::lround(pass.viewport.y * static_cast<float>(drawable.y)));
  const auto w = static_cast<GLsizei>(std::lround(pass.viewport.z * static_cast<float>(drawable.x)));
  const auto h = static_cast<GLsizei>(std::lround(pass.viewport.w * static_cast<float>(drawable.y)));
  glViewport(x, y, std::max(0, w), std::max(0, h));
  // glClear ignores the viewport but obeys the scissor, so without it one camera's clear would
  // wipe the whole picture.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, std::max(0, w), std::max(0, h));
  // The depth mask also governs clearing: with writes off, the depth buffer would keep its old
  // values.
  glDepthMask(GL_TRUE);
  DriverTime clearing(stats_.driverMilliseconds);
  if (pass.clear == CameraClearFlags::SolidColor) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClearFlags::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Forces the next mesh draw to send this camera's matrix and eye position.
  meshPass_ = nullptr;
}

// Zeroing the names and the size makes a second call harmless and forces Target to build anew.
void GlRenderer::ReleaseTarget() {
  if (targetFbo_ != 0) glDeleteFramebuffers(1, &targetFbo_);
  if (targetColor_ != 0) glDeleteRenderbuffers(1, &targetColor_);
  if (targetDepth_ != 0) glDeleteRenderbuffers(1, &targetDepth_);
  targetFbo_ = targetColor_ = targetDepth_ = 0;
  targetSize_ = {0, 0};
}

// Gives the framebuffer to draw into: a multisampled one, or 0 for the window's own. The frame can
// lower the sample count but not raise it: 4 with a frame limit of 2 gives 2. The target is kept
// until the size or the sample count changes.
GLuint GlRenderer::Target(glm::ivec2 drawable, int maxSamples) {
  const int samples = std::min(samples_, maxSamples);
  if (samples <= 1 || drawable.x <= 0 || drawable.y <= 0) {
    ReleaseTarget();
    return 0;
  }
  if (targetFbo_ != 0 && targetSize_ == drawable && targetSamples_ == samples) return targetFbo_;
  ReleaseTarget();
  glGenFramebuffers(1, &targetFbo_);
  glGenRenderbuffers(1, &targetColor_);
  glGenRenderbuffers(1, &targetDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, drawable.x, drawable.y);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
  // Depth needs the same sample count as colour, or the framebuffer is not complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, drawable.x, drawable.y);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("Drawing without multisampling: the driver refuses a {}-sample target.", samples);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ReleaseTarget();
    // Later frames then go straight to the window's framebuffer instead of failing and warning
    // again.
    samples_ = 0;
    return 0;
  }
  targetSize_ = drawable;
  targetSamples_ = samples;
  return targetFbo_;
}

void GlRenderer::Draw(const FrameData& frame, glm::ivec2 drawable) {
  ++frame_;
  stats_ = {};
  // GL calls made elsewhere between frames may have changed the bindings, so nothing remembered
  // from the last frame is relied on.
  boundProgram_ = 0;
  meshPass_ = nullptr;
  boundMaterial_ = nullptr;
  const GLuint target = Target(drawable, frame.maxSamples);
  glBindFramebuffer(GL_FRAMEBUFFER, target);

  // The scissor must be off for the clear below to reach the whole picture.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawable.x, drawable.y);
  glDepthMask(GL_TRUE);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  // Where no camera clears the whole picture first, black shows instead of the last frame.
  const bool firstClearsAll = ok_ && !frame.passes.empty() && frame.passes.front().clear == CameraClearFlags::SolidColor &&
                              frame.passes.front().viewport == glm::vec4(0.f, 0.f, 1.f, 1.f);
  if (!firstClearsAll) {
    DriverTime clearing(stats_.driverMilliseconds);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (!ok_) {
    // The resolve at the end is not reached on this path, so the back buffer is cleared directly
    // too.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Fronts wind clockwise in this world; the view's z flip keeps them clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  // The mirrors are set together with the GL state, as SetCull and SetBlend skip calls on the
  // strength of them.
  cull_ = true;
  glDisable(GL_BLEND);
  blend_ = BlendMode::Opaque;
  glActiveTexture(GL_TEXTURE0);

  // Uniforms go to the program in use, so it is bound first. Lighting is the same for all cameras
  // and is sent once per frame.
  glUseProgram(mesh_.id);
  boundProgram_ = mesh_.id;
  const SceneLighting& light = frame.lighting;
  glUniform3fv(mesh_.lightDirection, 1, glm::value_ptr(light.direction));
  const glm::vec3 lightColor = light.hasDirectional ? light.directionalColor : glm::vec3(0.f);
  glUniform3fv(mesh_.lightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(mesh_.ambient, 1, glm::value_ptr(light.ambient));

  {
    DriverTime uploads(stats_.driverMilliseconds);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(glm::mat4)),
                 frame.instances.empty() ? nullptr : frame.instances.data(), GL_STREAM_DRAW);
    // The index buffer binding belongs to the bound vertex array, so the sprite one must be bound
    // before the sprite indices are uploaded; otherwise they would land in another mesh's buffer.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.spriteVertices.size() * sizeof(SpriteVertex)),
                 frame.spriteVertices.empty() ? nullptr : frame.spriteVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.spriteIndices.size() * sizeof(uint32_t)),
                 frame.spriteIndices.empty() ? nullptr : frame.spriteIndices.data(), GL_STREAM_DRAW);
  }

  for (const CameraPass& pass : frame.passes) {
    BeginPass(pass, drawable);
    glDepthMask(GL_TRUE);
    for (uint32_t i = 0; i < pass.opaqueCount; ++i) DrawMeshBatch(frame.meshBatches[pass.firstOpaque + i], pass, false);
    // Transparent surfaces are tested against depth but do not write it: those behind still show.
    glDepthMask(GL_FALSE);
    const glm::mat4 vp = pass.projection * pass.view;
    // Sprites and meshes share one list and are drawn in its order, because blending depends on
    // what is already there.
    for (uint32_t i = 0; i < pass.transparentCount; ++i) {
      const TransparentDraw& t = frame.transparents[pass.firstTransparent + i];
      if (t.sprite) {
        DrawSprites(frame.spriteBatches[t.index], vp);
      } else {
        DrawMeshBatch(frame.meshBatches[t.index], pass, true);
      }
    }
    glDepthMask(GL_TRUE);
  }

  if (!frame.overlayBatches.empty()) {
    glViewport(0, 0, drawable.x, drawable.y);
    // Without a depth test the order of the batches alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    // A lower bound of 1 keeps the projection and the scales below from dividing by zero.
    const glm::vec2 screen = glm::max(frame.screenSize, glm::vec2(1.f));
    const glm::mat4 pixels = glm::ortho(0.f, screen.x, 0.f, screen.y, -1.f, 1.f);
    // Clip rectangles are in screen units but the scissor wants pixels. A 360 by 640 screen on a
    // 720 by 1280 picture gives a scale of 2.
    const float sx = static_cast<float>(drawable.x) / screen.x, sy = static_cast<float>(drawable.y) / screen.y;
    for (const SpriteBatch& batch : frame.overlayBatches) {
      if (batch.clip) {
        glEnable(GL_SCISSOR_TEST);
        // The corner rounds down and the size up: at scale 2, x 10.3 becomes 20 and width 5.1
        // becomes 11.
        glScissor(static_cast<GLint>(std::floor(batch.clip->x * sx)), static_cast<GLint>(std::floor(batch.clip->y * sy)),
                  static_cast<GLsizei>(std::ceil(batch.clip->width * sx)),
                  static_cast<GLsizei>(std::ceil(batch.clip->height * sy)));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      DrawSprites(batch, pixels);
    }
    glEnable(GL_DEPTH_TEST);
  }
  // The blit below obeys the scissor, so a clip left by the last overlay batch would cut the
  // resolved picture.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  if (target != 0) {
    // Resolve the samples into the back buffer, which is what is shown and read back.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    {
      DriverTime t(stats_.driverMilliseconds);
      // Source and destination rectangles are equal because a multisampled blit cannot scale. Only
      // colour is copied; depth is not needed once the frame is drawn.
      glBlitFramebuffer(0, 0, drawable.x, drawable.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Runs after the drawing, when everything used in this frame already carries its number.
  if (frame_ % 60 == 0) PurgeUnused();
}

// Frees GPU copies unused for more than kKeepFrames. As it runs every 60 frames, that happens
// after 601 to 660 of them. This is also how copies of meshes and textures that no longer exist
// are released; one that is drawn again is simply uploaded anew.
void GlRenderer::PurgeUnused() {
  std::erase_if(meshes_, [&](const auto& entry) {
    const GpuMesh& m = entry.second;
    if (frame_ - m.lastUsed <= kKeepFrames) return false;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    return true;
  });
  std::erase_if(textures_, [&](const auto& entry) {
    if (frame_ - entry.second.lastUsed <= kKeepFrames) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

// Reads the finished picture back from the window's framebuffer, which Draw leaves bound. Call it
// after Draw and before the buffers are swapped, since a swap leaves the back buffer undefined. An
// empty size gives an empty image.
Image GlRenderer::ReadPixels(glm::ivec2 drawable) const {
  if (drawable.x <= 0 || drawable.y <= 0) return {};
  std::vector<uint8_t> rgba(static_cast<size_t>(drawable.x) * static_cast<size_t>(drawable.y) * 4);
  // Rows are read without padding, to match the buffer of exactly 4 bytes per pixel.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // A picture on screen is opaque, whatever alpha the blending left behind.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // GL returns the bottom row first, while Image keeps its rows from the top.
  return Image::FromBottomUpRows(drawable.x, drawable.y, rgba);
}

}  // namespace engine::backend
