#pragma once
// Light: the scene's light. The renderer lights lit materials with one directional light (the
// first live one: it shines along its object's forward) and one ambient term (the first live
// ambient light's colour times intensity, else RenderSettings' ambient colour).
//
//   {"type": "Light", "fields": {"type": "Directional", "color": "#FFF4E0", "intensity": 1.1}}

#include "engine/data/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <array>
#include <utility>

namespace engine {

enum class LightType { Directional, Ambient };

template <>
struct EnumNames<LightType> {
  static constexpr std::array<std::pair<LightType, std::string_view>, 2> entries{
      {{LightType::Directional, "Directional"}, {LightType::Ambient, "Ambient"}}};
};

class Light : public Component {
 public:
  static constexpr std::string_view TypeName = "Light";
  static void Describe(FieldTable& f);

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.f;  // multiplies the colour; 0 switches the light's effect off

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Lighting when a scene brings no light of its own.
class RenderSettings {
 public:
  [[nodiscard]] static Color ambientLight();
  static void SetAmbientLight(const Color& color);
};

// What the renderer lights with this frame (from the live lights and the settings above).
struct SceneLighting {
  bool hasDirectional = false;
  glm::vec3 direction{0.f, -1.f, 0.f};  // the way the light travels, unit length
  glm::vec3 directionalColor{0.f};      // colour times intensity
  glm::vec3 ambient{0.f};
};
[[nodiscard]] SceneLighting CurrentLighting();

}  // namespace engine
