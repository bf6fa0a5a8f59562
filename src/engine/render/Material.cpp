/*
 * Stores a surface's drawing settings and resolves properties by name. A name the current shader
 * uses goes to a dedicated member; other names go to per-type lists of extras. Getters and setters
 * make the same choice, so a value is read back from where it was written as long as the shader
 * stays the same.
 */
#include "engine/render/Material.h"

#include "engine/data/Describe.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view kSmoothness = "_Smoothness";

// Linear search that returns a pointer into the vector, valid only until an entry is added. Const
// callers pass a const `V` to match their const list.
template <class V>
V* FindExtra(auto& extras, std::string_view name) {
  for (auto& e : extras) {
    if (e.name == name) return &e.value;
  }
  return nullptr;
}

// Overwrites an existing entry, so each name occurs at most once in a list.
template <class V>
void SetExtra(auto& extras, std::string_view name, V value) {
  if (V* existing = FindExtra<V>(extras, name)) {
    *existing = std::move(value);
  } else {
    extras.push_back({std::string(name), std::move(value)});
  }
}

}  // namespace

void Material::Describe(FieldTable& f) {
  f.Add("shader", &Material::shader_)
      .Add("color", &Material::color_)
      .Add("texture", &Material::texture_)
      .Add("tiling", &Material::tiling_)
      .Add("offset", &Material::offset_)
      .Add("blend", &Material::blend_)
      .Add("doubleSided", &Material::doubleSided_)
      .Add("smoothness", &Material::smoothness_);
}

std::shared_ptr<Material> Material::Create(Shader shader, Color color) {
  auto material = std::make_shared<Material>();
  material->shader_ = shader;
  material->color_ = color;
  return material;
}

// Copies member by member, so a new field must be added here too or clones lose it. Textures are
// shared with the original, not duplicated.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>();
  copy->shader_ = shader_;
  copy->color_ = color_;
  copy->texture_ = texture_;
  copy->tiling_ = tiling_;
  copy->offset_ = offset_;
  copy->blend_ = blend_;
  copy->doubleSided_ = doubleSided_;
  copy->smoothness_ = smoothness_;
  copy->extraColors_ = extraColors_;
  copy->extraTextures_ = extraTextures_;
  copy->extraFloats_ = extraFloats_;
  return copy;
}

void Material::SetSmoothness(float smoothness) { smoothness_ = std::clamp(smoothness, 0.f, 1.f); }

std::string_view Material::colorPropertyName() const { return shader_ == Shader::Lit ? "_BaseColor" : "_Color"; }
std::string_view Material::texturePropertyName() const { return shader_ == Shader::Lit ? "_BaseMap" : "_MainTex"; }

// Names held only as extras do not count: after SetFloat("_Foo", 1) this still returns false for
// "_Foo".
bool Material::HasProperty(std::string_view name) const {
  return name == colorPropertyName() || name == texturePropertyName() || (shader_ == Shader::Lit && name == kSmoothness);
}

// The shader at the time of the call decides the target. On a Lit material "_Color" becomes an
// extra; after a switch to Unlit, GetColor("_Color") returns `color_`, not that extra.
void Material::SetColor(std::string_view name, const Color& color) {
  if (name == colorPropertyName()) {
    color_ = color;
  } else {
    SetExtra(extraColors_, name, color);
  }
}

Color Material::GetColor(std::string_view name) const {
  if (name == colorPropertyName()) return color_;
  const Color* found = FindExtra<const Color>(extraColors_, name);
  return found != nullptr ? *found : Color::White();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  if (name == texturePropertyName()) {
    texture_ = std::move(texture);
  } else {
    SetExtra(extraTextures_, name, std::move(texture));
  }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  if (name == texturePropertyName()) return texture_;
  const auto* found = FindExtra<const std::shared_ptr<Texture>>(extraTextures_, name);
  return found != nullptr ? *found : nullptr;
}

// Smoothness on a Lit material is clamped, so 1.5 is stored as 1. An Unlit one keeps 1.5 unchanged
// as an extra.
void Material::SetFloat(std::string_view name, float value) {
  if (shader_ == Shader::Lit && name == kSmoothness) {
    SetSmoothness(value);
  } else {
    SetExtra(extraFloats_, name, value);
  }
}

float Material::GetFloat(std::string_view name) const {
  if (shader_ == Shader::Lit && name == kSmoothness) return smoothness_;
  const float* found = FindExtra<const float>(extraFloats_, name);
  return found != nullptr ? *found : 0.f;
}

}  // namespace engine
