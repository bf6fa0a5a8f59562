#pragma once
// PhysicsMaterial: how a collider's surface bounces and grips. When two colliders touch, each
// value is combined from the two materials: the pair uses the stronger of the two combine rules
// (Average < Minimum < Multiply < Maximum), so a ball set to Maximum bounces as much off a dull
// wall as its own bounciness says.
//
// In files: "material": {"bounciness": 0.8, "friction": 0.2, "bounceCombine": "Maximum"}.

#include "engine/data/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

class FieldTable;

enum class PhysicsCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

template <>
struct EnumNames<PhysicsCombine> {
  static constexpr std::array<std::pair<PhysicsCombine, std::string_view>, 4> entries{{
      {PhysicsCombine::Average, "Average"},
      {PhysicsCombine::Minimum, "Minimum"},
      {PhysicsCombine::Multiply, "Multiply"},
      {PhysicsCombine::Maximum, "Maximum"},
  }};
};

struct PhysicsMaterial {
  float bounciness = 0.f;  // 0: no bounce .. 1: leaves at the speed it came in
  float friction = 0.6f;   // 0: ice; 1 and more: rubber
  PhysicsCombine bounceCombine = PhysicsCombine::Average;
  PhysicsCombine frictionCombine = PhysicsCombine::Average;

  static void Describe(FieldTable& f);

  friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

// The value two touching materials use, by the stronger of their two rules.
[[nodiscard]] float CombineMaterialValue(float a, PhysicsCombine ruleA, float b, PhysicsCombine ruleB);

}  // namespace engine
