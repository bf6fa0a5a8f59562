/*
 * Turns the live scene into flat lists of draws. Build gathers the meshes once, makes a pass for
 * each base camera followed by its usable stacked overlays, and adds the screen overlays last.
 * Passes and batches refer to shared arrays by first entry and count, so entries of one range must
 * be appended without others in between. Meshes become instanced batches, while particles, trails
 * and texts become triangles in the sprite arrays. The output holds raw pointers; `drawn_` and
 * `frameTextures_` keep the meshes and the particle, trail and text textures alive until the next
 * Build.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/render/RenderQuality.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Red goes in the lowest byte and alpha in the highest: opaque red is 0xFF0000FF.
uint32_t Pack(const Color& c) {
  const Rgba8 p = ToRgba8(c);
  return static_cast<uint32_t>(p.r) | (static_cast<uint32_t>(p.g) << 8) | (static_cast<uint32_t>(p.b) << 16) |
         (static_cast<uint32_t>(p.a) << 24);
}

// The six planes of a view, pointing inwards (from the combined matrix; Gribb and Hartmann).
struct Frustum {
  // Each plane is (normal, offset), and a point x is inside when dot(normal, x) + offset is at
  // least 0. The normals are not unit length, which is enough because only the sign is used.
  std::array<glm::vec4, 6> planes;

  explicit Frustum(const glm::mat4& m) {
    const glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
    // Clip space keeps x between -w and w. The lower limit, x + w >= 0, is row 3 plus row 0, and
    // the upper one is row 3 minus row 0; y and z follow the same way.
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  }
  [[nodiscard]] bool Sees(const Bounds& b) const {
    for (const glm::vec4& p : planes) {
      const glm::vec3 n(p);
      // Adding the extents tests the box corner farthest along the normal, so a box is dropped
      // only when it lies wholly outside one plane. For the plane x >= -1, a box with extent 1
      // centred at x = -3 gives -3 + 1 + 1 = -1 and is dropped; at x = -2 it gives 0 and stays.
      // Some boxes beyond a frustum corner pass as well, which costs a draw but loses nothing.
      if (glm::dot(n, b.center) + glm::dot(glm::abs(n), b.extents) + p.w < 0.f) return false;
    }
    return true;
  }
};

std::shared_ptr<Texture> MakeCircle() {
  constexpr int kSize = 64;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Half a pixel is added to sample at pixel centres, which keeps the disc symmetric: columns
      // 0 and 63 map to about -0.984 and 0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // A solid disc with a soft rim: reads as a spark up close and as a dot far away.
      const float alpha = std::clamp((1.f - r) / 0.25f, 0.f, 1.f);
      // Alpha is full up to a radius of 0.75 and reaches 0 at 1, so the corners of the image are
      // clear. Adding 0.5 rounds to the nearest byte.
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(alpha * 255.f + 0.5f)});
    }
  }
  return Texture::Create(std::move(image), TextureFilter::Bilinear, TextureWrap::Clamp);
}

// Corners come in the order bottom left, top left, top right, bottom right, and `uv` holds the
// minimum in x, y and the maximum in z, w. With 8 vertices already present the indices are 8, 9,
// 10 and 8, 10, 11.
void PushQuad(FrameData& out, const glm::vec3 corners[4], uint32_t color, const glm::vec4& uv = {0, 0, 1, 1}) {
  const auto base = static_cast<uint32_t>(out.spriteVertices.size());
  out.spriteVertices.push_back({corners[0], {uv.x, uv.y}, color});
  out.spriteVertices.push_back({corners[1], {uv.x, uv.w}, color});
  out.spriteVertices.push_back({corners[2], {uv.z, uv.w}, color});
  out.spriteVertices.push_back({corners[3], {uv.z, uv.y}, color});
  out.spriteIndices.insert(out.spriteIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

FrameBuilder::FrameBuilder()
    : defaultMaterial_(Material::Create()),
      circle_(MakeCircle()),
      white_(Texture::Create(Image(1, 1, {255, 255, 255, 255}), TextureFilter::Point, TextureWrap::Clamp)) {}

void FrameBuilder::Build(FrameData& out) {
  out.Clear();
  // The textures of the last frame are released only here, so the pointers in its FrameData stay
  // valid until this call.
  frameTextures_.clear();
  out.lighting = CurrentLighting();
  out.maxSamples = RenderQuality::Current().maxSamples;
  out.screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};

  // Matrices and bounds are worked out once here because every camera's pass reads them again.
  drawn_.clear();
  for (Renderer* r : RenderRegistry::Live().renderers.items()) {
    std::shared_ptr<Mesh> mesh = r->drawnMesh();
    // BuildPass clamps its sub-mesh index to the count minus one and relies on each entry having
    // at least one sub-mesh.
    if (!mesh || mesh->subMeshCount() == 0) continue;
    const glm::mat4 model = r->transform().localToWorldMatrix();
    const Bounds bounds = mesh->bounds().Transformed(model);
    drawn_.push_back({r, std::move(mesh), model, bounds, r->gameObject().layer()});
  }

  baseCameras_.clear();
  for (Camera* camera : RenderRegistry::Live().cameras.items()) {
    if (camera->renderType() == CameraRenderType::Base) baseCameras_.push_back(camera);
  }
  // A stable sort keeps cameras of equal depth in registry order, so their drawing order does not
  // flicker between frames.
  std::stable_sort(baseCameras_.begin(), baseCameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (Camera* camera : baseCameras_) {
    BuildPass(out, *camera, false);
    for (const Ref<Camera>& stacked : camera->cameraStack()) {
      Camera* overlay = stacked.Get();
      // The type is checked again because SetRenderType can turn a stacked overlay into a base
      // camera after AddToStack accepted it.
      if (overlay == nullptr || !overlay->isActiveAndEnabled() || overlay->renderType() != CameraRenderType::Overlay) {
        continue;
      }
      BuildPass(out, *overlay, true);
    }
  }
  BuildOverlays(out);
}

void FrameBuilder::BuildPass(FrameData& out, const Camera& camera, bool overlay) {
  CameraPass pass;
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.position = camera.transform().position();
  pass.viewport = camera.viewport();
  // The overlay's own clear flags are ignored: clearing colour would wipe the picture of the base
  // camera beneath it.
  pass.clear = overlay ? CameraClearFlags::DepthOnly : camera.clearFlags();
  pass.background = camera.backgroundColor();
  pass.overlay = overlay;
  // The product takes world points straight to clip space, so the planes come out in world space,
  // like the bounds they are tested against.
  const Frustum frustum(pass.projection * pass.view);
  const LayerMask mask = camera.cullingMask();
  const glm::quat rotation = camera.transform().rotation();
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  const glm::vec3 eye = pass.position;

  opaque_.clear();
  // The transparent list is shared by all passes; this marks where the range of this one begins.
  const auto firstTransparent = static_cast<uint32_t>(out.transparents.size());
  for (uint32_t i = 0; i < drawn_.size(); ++i) {
    const Drawn& d = drawn_[i];
    if (!mask.Contains(d.layer) || !frustum.Sees(d.bounds)) continue;
    const auto& materials = d.renderer->sharedMaterials();
    // A renderer without materials still gets one slot, which draws with the default material.
    const int slots = std::max<int>(1, static_cast<int>(materials.size()));
    for (int slot = 0; slot < slots; ++slot) {
      const Material* material = slot < static_cast<int>(materials.size()) && materials[static_cast<size_t>(slot)]
                                     ? materials[static_cast<size_t>(slot)].get()
                                     : defaultMaterial_.get();
      // Extra materials draw the last sub-mesh again: three materials on two sub-meshes draw
      // sub-meshes 0, 1 and 1.
      const int subMesh = std::min(slot, d.mesh->subMeshCount() - 1);
      if (!material->isTransparent()) {
        opaque_.push_back({material, d.mesh.get(), subMesh, i});
        continue;
      }
      // A transparent mesh gets a batch of its own, since merging instances would prevent sorting
      // each by distance.
      out.meshBatches.push_back({d.mesh.get(), subMesh, material, static_cast<uint32_t>(out.instances.size()), 1});
      out.instances.push_back(d.model);
      // The sort key is the depth of the bounds' centre along the camera's forward. The flag says
      // whether the index refers to a sprite batch (true) or a mesh batch (false).
      out.transparents.push_back({glm::dot(d.bounds.center - eye, forward), false,
                                  static_cast<uint32_t>(out.meshBatches.size() - 1)});
    }
  }

  // Opaque: grouped by material (fewest state changes), then mesh; each group is one draw.
  std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    // The order of the pointers means nothing in itself; it only brings equal ones together. The
    // final comparison by drawn index settles ties, so instances within a group keep a fixed
    // order.
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    return a.drawn < b.drawn;
  });
  // Transparent mesh batches were appended above; opaque ones go after them in the list, and
  // the pass names its range.
  pass.firstOpaque = static_cast<uint32_t>(out.meshBatches.size());
  for (size_t i = 0; i < opaque_.size(); ++i) {
    const OpaqueItem& item = opaque_[i];
    // A batch opens with a count of 0 whenever the material, mesh or sub-mesh changes, and each
    // item then adds one instance. Items A, A, B give batches of 2 and 1.
    if (i == 0 || item.material != opaque_[i - 1].material || item.mesh != opaque_[i - 1].mesh ||
        item.subMesh != opaque_[i - 1].subMesh) {
      out.meshBatches.push_back({item.mesh, item.subMesh, item.material, static_cast<uint32_t>(out.instances.size()), 0});
    }
    out.instances.push_back(drawn_[item.drawn].model);
    ++out.meshBatches.back().instanceCount;
  }
  pass.opaqueCount = static_cast<uint32_t>(out.meshBatches.size()) - pass.firstOpaque;

  // Particles, trails and texts are selected by layer and content only, without a frustum test.
  for (const ParticleSystem* system : RenderRegistry::Live().particles.items()) {
    if (system->particleCount() > 0 && mask.Contains(system->gameObject().layer())) {
      AddParticles(out, *system, right, up, eye, forward);
    }
  }
  for (const TrailRenderer* trail : RenderRegistry::Live().trails.items()) {
    if (trail->positionCount() > 0 && mask.Contains(trail->gameObject().layer())) AddTrail(out, *trail, eye, forward);
  }
  for (WorldText* text : RenderRegistry::Live().texts.items()) {
    if (!text->text.empty() && mask.Contains(text->gameObject().layer())) AddText(out, *text, right, up, eye, forward);
  }

  // Far draws come first so that nearer ones blend over them. Only this pass's part of the list is
  // sorted, because earlier passes have already recorded their ranges.
  std::stable_sort(out.transparents.begin() + firstTransparent, out.transparents.end(),
                   [](const TransparentDraw& a, const TransparentDraw& b) { return a.distance > b.distance; });
  pass.firstTransparent = firstTransparent;
  pass.transparentCount = static_cast<uint32_t>(out.transparents.size()) - firstTransparent;
  out.passes.push_back(pass);
}

// The caller notes the index count before adding its triangles, and everything added since becomes
// the batch. If nothing was added, as when all particles have no size, no batch is made.
void FrameBuilder::AddSpriteBatch(FrameData& out, const Texture* texture, BlendMode blend, uint32_t firstIndex,
                                  float distance) {
  const auto count = static_cast<uint32_t>(out.spriteIndices.size()) - firstIndex;
  if (count == 0) return;
  // Sprites are drawn from the transparent list, so an opaque blend mode is replaced.
  out.spriteBatches.push_back({texture, blend == BlendMode::Opaque ? BlendMode::Transparent : blend, firstIndex, count, {}});
  out.transparents.push_back({distance, true, static_cast<uint32_t>(out.spriteBatches.size() - 1)});
}

void FrameBuilder::AddParticles(FrameData& out, const ParticleSystem& system, const glm::vec3& right,
                                const glm::vec3& up, const glm::vec3& eye, const glm::vec3& forward) {
  const auto firstIndex = static_cast<uint32_t>(out.spriteIndices.size());
  const bool local = system.simulationSpace == SimulationSpace::Local;
  // In local space only the particle's centre goes through this matrix; the object's scale does
  // not change the size of the quads.
  const glm::mat4 model = local ? system.transform().localToWorldMatrix() : glm::mat4(1.f);
  for (const Particle& p : system.particles()) {
    const float half = system.SizeOf(p) * 0.5f;
    if (half <= 0.f) continue;
    const glm::vec3 centre = local ? glm::vec3(model * glm::vec4(p.position, 1.f)) : p.position;
    const float angle = glm::radians(p.rotation);
    // At 90 degrees c is 0 and s is `half`, so the quad's right points along the camera's up: a
    // counter-clockwise turn as the camera sees it.
    const float c = std::cos(angle) * half, s = std::sin(angle) * half;
    const glm::vec3 ax = right * c + up * s;   // the quad's own right, turned by its rotation
    const glm::vec3 ay = -right * s + up * c;  // and its up
    const glm::vec3 corners[4] = {centre - ax - ay, centre - ax + ay, centre + ax + ay, centre + ax - ay};
    PushQuad(out, corners, Pack(system.ColorOf(p)));
  }
  const Texture* texture = system.texture ? system.texture.get()
                           : system.sprite == ParticleSprite::Circle ? circle_.get()
                                                                     : white_.get();
  if (system.texture) frameTextures_.push_back(system.texture);
  // The whole system sorts as one draw, at its object's position; its particles are not sorted
  // among themselves.
  AddSpriteBatch(out, texture, system.blend, firstIndex, glm::dot(system.transform().position() - eye, forward));
}

void FrameBuilder::AddTrail(FrameData& out, const TrailRenderer& trail, const glm::vec3& eye, const glm::vec3& forward) {
  // The ribbon runs from the object (the head) back through its points, newest first.
  const glm::vec3 head = trail.transform().position();
  const auto& points = trail.points();
  const double now = trail.now();
  const float life = std::max(1e-4f, trail.time);
  const size_t count = points.size() + 1;
  // Points are stored oldest first, so k = 1 reads the last element and the largest k reads
  // element 0.
  auto position = [&](size_t k) { return k == 0 ? head : points[points.size() - k].position; };
  auto age = [&](size_t k) {
    // The times are subtracted as doubles before narrowing, which keeps short ages exact even when
    // the clock is large.
    return k == 0 ? 0.f : std::clamp(static_cast<float>(now - points[points.size() - k].time) / life, 0.f, 1.f);
  };
  if (count < 2) return;
  const auto firstIndex = static_cast<uint32_t>(out.spriteIndices.size());
  const auto firstVertex = static_cast<uint32_t>(out.spriteVertices.size());
  glm::vec3 lastSide(0.f);
  for (size_t k = 0; k < count; ++k) {
    const glm::vec3 p = position(k);
    // The direction runs from the older neighbour to the newer one, and the ends use themselves
    // for the missing neighbour. With three positions it is p0 - p1, p0 - p2 and p1 - p2.
    const glm::vec3 along = position(k == 0 ? 0 : k - 1) - position(std::min(k + 1, count - 1));
    const glm::vec3 toEye = eye - p;
    // The cross product is at right angles to both the ribbon and the line of sight, which turns
    // the ribbon's flat side to the camera.
    glm::vec3 side = glm::cross(along, toEye);
    const float length = glm::length(side);
    // Where the ribbon points straight at the camera the side is undefined: keep the last one.
    side = length > 1e-6f ? side / length : lastSide;
    lastSide = side;
    const float t = age(k);
    const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * t;
    const uint32_t color = Pack(Lerp(trail.startColor, trail.endColor, t));
    // u runs from 0 at the head to 1 at the oldest point; the early return for fewer than two
    // positions keeps the divisor above 0.
    const float u = static_cast<float>(k) / static_cast<float>(count - 1);
    out.spriteVertices.push_back({p - side * (width * 0.5f), {u, 0.f}, color});
    out.spriteVertices.push_back({p + side * (width * 0.5f), {u, 1.f}, color});
  }
  for (uint32_t k = 0; k + 1 < count; ++k) {
    // Position k owns vertices 2k and 2k + 1. With firstVertex 10 and k = 1, the triangles are 12,
    // 13, 15 and 12, 15, 14.
    const uint32_t a = firstVertex + 2 * k;
    out.spriteIndices.insert(out.spriteIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  if (trail.texture) frameTextures_.push_back(trail.texture);
  AddSpriteBatch(out, trail.texture ? trail.texture.get() : white_.get(), trail.blend, firstIndex,
                 glm::dot(head - eye, forward));
}

void FrameBuilder::AddText(FrameData& out, WorldText& text, const glm::vec3& right, const glm::vec3& up,
                           const glm::vec3& eye, const glm::vec3& forward) {
  std::shared_ptr<Texture> texture = text.Rasterized();
  if (!texture || texture->height() == 0) return;
  const int linePixels = std::max(1, TextRasterizer::LineHeight(text.style()));
  // The texture may hold several lines, so the height scales with the lines it covers. With lines
  // of 48 pixels and a lineHeight of 0.5, a texture of 192 x 96 becomes 2 units wide and 1 high.
  const float h = text.lineHeight * static_cast<float>(texture->height()) / static_cast<float>(linePixels);
  const float w = h * static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  const Transform& t = text.transform();
  glm::vec3 corners[4];
  if (text.billboard) {
    // A billboard takes its axes from the camera instead of the object's matrix, so the object's
    // scale has to be applied by hand.
    const glm::vec3 scale = t.lossyScale();
    const glm::vec3 centre = t.position();
    const glm::vec3 ax = right * (w * 0.5f * scale.x), ay = up * (h * 0.5f * scale.y);
    corners[0] = centre - ax - ay;
    corners[1] = centre - ax + ay;
    corners[2] = centre + ax + ay;
    corners[3] = centre + ax - ay;
  } else {
    const glm::mat4 m = t.localToWorldMatrix();
    const float x = w * 0.5f, y = h * 0.5f;
    corners[0] = glm::vec3(m * glm::vec4(-x, -y, 0, 1));
    corners[1] = glm::vec3(m * glm::vec4(-x, y, 0, 1));
    corners[2] = glm::vec3(m * glm::vec4(x, y, 0, 1));
    corners[3] = glm::vec3(m * glm::vec4(x, -y, 0, 1));
  }
  const auto firstIndex = static_cast<uint32_t>(out.spriteIndices.size());
  PushQuad(out, corners, Pack(text.color));
  // The batch stores only a raw pointer, so this reference keeps the texture alive after the local
  // one ends.
  frameTextures_.push_back(texture);
  AddSpriteBatch(out, texture.get(), BlendMode::Transparent, firstIndex, glm::dot(t.position() - eye, forward));
}

void FrameBuilder::BuildOverlays(FrameData& out) {
  auto items = RenderRegistry::Live().overlays.items();
  if (items.empty()) return;
  // The sort works on a copy, which leaves the registry's own order untouched.
  overlays_.assign(items.begin(), items.end());
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const ScreenOverlay* a, const ScreenOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
  screen_.Clear();
  // All overlays draw into one shared list in rising order, so later ones land on top.
  for (ScreenOverlay* overlay : overlays_) overlay->DrawOverlay(screen_);
  const auto base = static_cast<uint32_t>(out.spriteVertices.size());
  for (const ScreenVertex& v : screen_.vertices()) {
    out.spriteVertices.push_back({glm::vec3(v.position, 0.f), v.uv, Pack(v.color)});
  }
  for (const ScreenDraw::Batch& batch : screen_.batches()) {
    const auto firstIndex = static_cast<uint32_t>(out.spriteIndices.size());
    // Indices in `screen_` count from its own first vertex and are shifted to where the vertices
    // landed: with base 100, index 3 becomes 103.
    for (uint32_t i = 0; i < batch.indexCount; ++i) out.spriteIndices.push_back(base + screen_.indices()[batch.firstIndex + i]);
    // These batches go into a list of their own, outside the camera passes, and keep their drawing
    // order instead of being sorted by distance.
    out.overlayBatches.push_back(
        {batch.texture != nullptr ? batch.texture : white_.get(), BlendMode::Transparent, firstIndex, batch.indexCount, batch.clip});
  }
}

}  // namespace engine
