#pragma once
// The GLSL programs of the forward renderer, and compiling them.
//   mesh:   one directional light (Lambert plus a soft Blinn highlight) and ambient, or unlit;
//           the model matrix comes per instance, so a batch of equal meshes is one draw.
//   sprite: textured, vertex-coloured triangles (particles, trails, texts, screen overlays).

#include "engine/render/backend/Gl.h"

#include <string>

namespace engine::backend {

// Attribute locations shared by the programs and the vertex layouts.
enum Attribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kColor = 3,
  kModel = 4,  // a mat4: locations 4 to 7
};

struct MeshProgram {
  GLuint id = 0;
  GLint viewProjection = -1, uvTransform = -1, texture = -1, color = -1, lit = -1;
  GLint lightDirection = -1, lightColor = -1, ambient = -1, eye = -1, smoothness = -1;
};

struct SpriteProgram {
  GLuint id = 0;
  GLint viewProjection = -1, texture = -1;
};

// False with `error` set (the driver's compile or link log) when a program does not build.
bool BuildMeshProgram(MeshProgram& out, std::string& error);
bool BuildSpriteProgram(SpriteProgram& out, std::string& error);

}  // namespace engine::backend
