#pragma once
// What flows along the links of a generator's module graph: paths, cross-section shapes,
// extruded volumes, mesh parts, object bounds and spots. Positions are in world space; a mesh
// output brings them into its own object's space.

#include "engine/data/EnumNames.h"
#include "engine/render/Material.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Prefab;
class Spline;

// One frame along a path: right = up x tangent, so a cross-section's x runs to the path's right.
struct PathSample {
  glm::vec3 position{0.f};
  glm::vec3 tangent{0, 0, 1};
  glm::vec3 up{0, 1, 0};
  glm::vec3 right{1, 0, 0};
  float distance = 0.f;  // along the spline
  float percent = 0.f;   // relative position on the spline, 0..1
};

// A path: the spline it follows and, once rasterised, samples along all of it.
struct PathData {
  const Spline* spline = nullptr;
  std::vector<PathSample> samples;
};

// A closed cross-section in its own XY plane, corners in order.
struct ShapeData {
  std::vector<glm::vec2> points;
};

enum class UVAspectMode { Off, ScaleU, ScaleV };

template <>
struct EnumNames<UVAspectMode> {
  static constexpr std::array<std::pair<UVAspectMode, std::string_view>, 3> entries{
      {{UVAspectMode::Off, "Off"}, {UVAspectMode::ScaleU, "ScaleU"}, {UVAspectMode::ScaleV, "ScaleV"}}};
};

// A shape swept along a stretch of a path: one ring of the shape per sample.
struct VolumeData {
  ShapeData shape;
  std::vector<PathSample> samples;
  bool hardEdges = false;
};

// Triangles for one material slot of a mesh output.
struct MeshPart {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  std::shared_ptr<Material> material;
};

// An object template and the size its renderers take (its local bounds).
struct ObjectEntry {
  std::shared_ptr<Prefab> object;
  glm::vec3 size{1.f};
};

// Where one copy of an object goes.
struct Spot {
  int objectIndex = 0;
  glm::vec3 position{0.f};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1.f};
};

}  // namespace engine
