#pragma once
// What one frame draws, worked out on the CPU from the live scene (FrameBuilder) and handed to
// the GL backend (backend/GlRenderer), which only uploads and draws it. Keeping the two apart
// keeps GL out of everything that decides what is seen, and lets the benchmark time each.
//
// Pointers to meshes, materials and textures are valid while the frame is drawn: the scene
// cannot change between building and drawing.

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/base/Screen.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Meshes that share a mesh, a sub-mesh and a material: one instanced draw.
struct MeshBatch {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  uint32_t firstInstance = 0;  // into FrameData::instances
  uint32_t instanceCount = 0;
};

// Camera-facing quads and ribbons built on the CPU (particles, trails, texts).
struct SpriteVertex {
  glm::vec3 position{0.f};  // world space (screen pixels for the overlay)
  glm::vec2 uv{0.f};
  uint32_t color = 0xFFFFFFFFu;  // RGBA, 8 bits each, red in the lowest byte
};

struct SpriteBatch {
  const Texture* texture = nullptr;  // null: white
  BlendMode blend = BlendMode::Transparent;
  uint32_t firstIndex = 0;  // into FrameData::spriteIndices
  uint32_t indexCount = 0;
  std::optional<Rect> clip;  // overlay only: screen pixels
};

// One transparent draw, in the order drawn (farthest first).
struct TransparentDraw {
  float distance = 0.f;
  bool sprite = false;  // into spriteBatches, else into meshBatches
  uint32_t index = 0;
};

struct CameraPass {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 position{0.f};
  glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};  // fractions of the picture
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  Color background;
  bool overlay = false;  // stacked on the pass before: clears depth only
  uint32_t firstOpaque = 0, opaqueCount = 0;            // into meshBatches
  uint32_t firstTransparent = 0, transparentCount = 0;  // into transparents
};

struct FrameData {
  SceneLighting lighting;
  int maxSamples = 4;  // multisampling at most, by the quality level (RenderQuality.h)
  glm::vec2 screenSize{0.f};  // the Screen, in its pixels (overlay coordinates)
  std::vector<CameraPass> passes;
  std::vector<MeshBatch> meshBatches;
  std::vector<glm::mat4> instances;
  std::vector<TransparentDraw> transparents;
  std::vector<SpriteVertex> spriteVertices;
  std::vector<uint32_t> spriteIndices;
  std::vector<SpriteBatch> spriteBatches;
  std::vector<SpriteBatch> overlayBatches;  // after every pass, in order, into the sprite arrays

  // Empties every list, keeping their memory.
  void Clear() {
    passes.clear();
    meshBatches.clear();
    instances.clear();
    transparents.clear();
    spriteVertices.clear();
    spriteIndices.clear();
    spriteBatches.clear();
    overlayBatches.clear();
  }
};

}  // namespace engine
