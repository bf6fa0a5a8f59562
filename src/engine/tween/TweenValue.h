/*
 * Converts each animatable type to and from a glm::vec4 through specialisations of TweenValue.
 * Tweens::To packs the end value and whatever the getter returns, and unpacks each result just
 * before the setter sees it, so playback needs the kind tag but never the type itself.
 */
#pragma once
// The kinds of value a tween can animate, each packed into four floats so that one pooled tween
// holds any of them: float, int (rounded on each write), 2-, 3- and 4-vectors, colours, and
// rotations (quaternions, turned the shortest way).

#include "engine/math/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>

namespace engine {

// Euler has no TweenValue specialisation: the rotation functions set it directly, and playback
// interpolates its angles as plain numbers before turning them into a quaternion.
enum class TweenValueKind : uint8_t { Float, Int, Vec2, Vec3, Vec4, Color, Quat, Euler };

template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
  static constexpr TweenValueKind kind = TweenValueKind::Float;
  static glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
  static float Unpack(const glm::vec4& v) { return v.x; }
};

template <>
struct TweenValue<int> {
  static constexpr TweenValueKind kind = TweenValueKind::Int;
  static glm::vec4 Pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A
  // bare cast would cut 2.99 down to 2.
  static int Unpack(const glm::vec4& v) { return static_cast<int>(std::lround(v.x)); }
};

template <>
struct TweenValue<glm::vec2> {
  static constexpr TweenValueKind kind = TweenValueKind::Vec2;
  static glm::vec4 Pack(const glm::vec2& v) { return {v, 0, 0}; }
  static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValue<glm::vec3> {
  static constexpr TweenValueKind kind = TweenValueKind::Vec3;
  static glm::vec4 Pack(const glm::vec3& v) { return {v, 0}; }
  static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValue<glm::vec4> {
  static constexpr TweenValueKind kind = TweenValueKind::Vec4;
  static glm::vec4 Pack(const glm::vec4& v) { return v; }
  static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

template <>
struct TweenValue<Color> {
  static constexpr TweenValueKind kind = TweenValueKind::Color;
  static glm::vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  static Color Unpack(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

template <>
struct TweenValue<glm::quat> {
  static constexpr TweenValueKind kind = TweenValueKind::Quat;
  static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
  // The glm constructor takes w first although w is packed last; playback unpacks in the same
  // order, so the two must agree.
  static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

// The primary template is only declared, so a type without a specialisation fails here.
template <class T>
concept Tweenable = requires(const T& value, const glm::vec4& packed) {
  { TweenValue<T>::Pack(value) } -> std::same_as<glm::vec4>;
  { TweenValue<T>::Unpack(packed) };
};

}  // namespace engine
