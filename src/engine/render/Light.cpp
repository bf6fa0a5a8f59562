/*
 * Keeps enabled lights in the live registry and, on each CurrentLighting call, reduces them to at
 * most one directional light and one ambient term, with the shared settings colour as the ambient
 * fallback.
 */
#include "engine/render/Light.h"

#include "engine/data/Describe.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

Color& Ambient() {
  static Color ambient{0.35f, 0.37f, 0.42f, 1.f};
  return ambient;
}

// A negative intensity counts as 0, so a light never subtracts colour. Alpha is dropped.
glm::vec3 Scaled(const Color& c, float intensity) { return glm::vec3(c.r, c.g, c.b) * std::max(0.f, intensity); }

}  // namespace

void Light::OnEnable() { RenderRegistry::Live().lights.Add(this); }
void Light::OnDisable() { RenderRegistry::Live().lights.Remove(this); }

Color RenderSettings::ambientLight() { return Ambient(); }
void RenderSettings::SetAmbientLight(const Color& color) { Ambient() = color; }

// Registry order decides which light of each type wins; later ones of that type are ignored.
SceneLighting CurrentLighting() {
  SceneLighting lighting;
  lighting.ambient = Scaled(Ambient(), 1.f);
  bool ambientTaken = false;
  for (const Light* light : RenderRegistry::Live().lights.items()) {
    if (light->type == LightType::Directional && !lighting.hasDirectional) {
      lighting.hasDirectional = true;
      const glm::vec3 forward = light->transform().forward();
      // Normalizing a zero vector would give NaN, so such a light shines straight down.
      lighting.direction = glm::length(forward) > 0 ? glm::normalize(forward) : glm::vec3(0, -1, 0);
      lighting.directionalColor = Scaled(light->color, light->intensity);
    } else if (light->type == LightType::Ambient && !ambientTaken) {
      ambientTaken = true;
      lighting.ambient = Scaled(light->color, light->intensity);
    }
  }
  return lighting;
}

void Light::Describe(FieldTable& f) {
  f.Add("type", &Light::type).Add("color", &Light::color).Add("intensity", &Light::intensity);
}

}  // namespace engine
