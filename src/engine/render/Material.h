#pragma once
// Material: how a surface is drawn: a shader, a colour, a texture, and how it blends.
//
// Material files are assets: {"type": "Material", "fields": {"shader": "Lit", "color": "#D83A3A",
// "texture": "sprites/Checker.png", "blend": "Opaque"}}. Every renderer that names one file
// shares the one material; a renderer's `material()` makes a copy for that renderer alone the
// first time it is asked for (see Renderer.h).
//
// Properties by name. Each shader has its own names, and code that sets a property checks
// HasProperty first (falling back to the other shader's name):
//   Lit    "_BaseColor" (colour), "_BaseMap" (texture), "_Smoothness" (0..1): the directional
//          light, ambient light and a soft highlight
//   Unlit  "_Color" (colour), "_MainTex" (texture): the colour as it stands, no light
// Setting a name the shader lacks keeps the value (GetTexture returns it) but it draws nothing.

#include "engine/data/EnumNames.h"
#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class Shader { Lit, Unlit };
// Opaque draws first with depth; Transparent mixes by alpha and Additive adds its light, both
// after every opaque surface, farthest first, without writing depth.
enum class BlendMode { Opaque, Transparent, Additive };

template <>
struct EnumNames<Shader> {
  static constexpr std::array<std::pair<Shader, std::string_view>, 2> entries{{{Shader::Lit, "Lit"}, {Shader::Unlit, "Unlit"}}};
};
template <>
struct EnumNames<BlendMode> {
  static constexpr std::array<std::pair<BlendMode, std::string_view>, 3> entries{
      {{BlendMode::Opaque, "Opaque"}, {BlendMode::Transparent, "Transparent"}, {BlendMode::Additive, "Additive"}}};
};

class Material : public Asset {
 public:
  static constexpr std::string_view TypeName = "Material";
  static void Describe(FieldTable& f);

  [[nodiscard]] static std::shared_ptr<Material> Create(Shader shader = Shader::Lit, Color color = Color::White());
  // A copy with every property, its own from now on.
  [[nodiscard]] std::shared_ptr<Material> Clone() const;

  [[nodiscard]] Shader shader() const { return shader_; }
  void SetShader(Shader shader) { shader_ = shader; }

  // The main colour and texture, whatever the shader calls them.
  [[nodiscard]] Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  [[nodiscard]] const std::shared_ptr<Texture>& mainTexture() const { return texture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  // Texture coordinates are scaled by `scale`, then moved by `offset`.
  [[nodiscard]] glm::vec2 mainTextureScale() const { return tiling_; }
  [[nodiscard]] glm::vec2 mainTextureOffset() const { return offset_; }
  void SetMainTextureScale(const glm::vec2& scale) { tiling_ = scale; }
  void SetMainTextureOffset(const glm::vec2& offset) { offset_ = offset; }

  [[nodiscard]] BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }
  [[nodiscard]] bool isTransparent() const { return blend_ != BlendMode::Opaque; }
  // Both sides drawn (no back-face culling), lit from whichever side faces the camera.
  [[nodiscard]] bool doubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }
  [[nodiscard]] float smoothness() const { return smoothness_; }
  void SetSmoothness(float smoothness);

  // By property name (see the list at the top).
  [[nodiscard]] bool HasProperty(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  [[nodiscard]] Color GetColor(std::string_view name) const;  // white when unset
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;  // null when unset
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const;  // 0 when unset

  [[nodiscard]] std::string_view colorPropertyName() const;
  [[nodiscard]] std::string_view texturePropertyName() const;

 private:
  template <class V>
  struct Extra {
    std::string name;
    V value;
  };

  Shader shader_ = Shader::Lit;
  Color color_ = Color::White();
  std::shared_ptr<Texture> texture_;
  glm::vec2 tiling_{1.f};
  glm::vec2 offset_{0.f};
  BlendMode blend_ = BlendMode::Opaque;
  bool doubleSided_ = false;
  float smoothness_ = 0.3f;
  // Properties of names this shader does not draw with.
  std::vector<Extra<Color>> extraColors_;
  std::vector<Extra<std::shared_ptr<Texture>>> extraTextures_;
  std::vector<Extra<float>> extraFloats_;
};

}  // namespace engine
