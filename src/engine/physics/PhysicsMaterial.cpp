/*
 * Settles which bounce or friction value two touching materials share, and names the material's
 * fields for data files.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "engine/data/Describe.h"

#include <algorithm>

namespace engine {

float CombineMaterialValue(float a, PhysicsCombine ruleA, float b, PhysicsCombine ruleB) {
  // Relies on the enum's numeric order: Average (0) against Maximum (3) picks Maximum, so 0.2 and
  // 0.8 give 0.8.
  switch (std::max(ruleA, ruleB)) {
    case PhysicsCombine::Average: return (a + b) * 0.5f;
    case PhysicsCombine::Minimum: return std::min(a, b);
    case PhysicsCombine::Multiply: return a * b;
    case PhysicsCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

void PhysicsMaterial::Describe(FieldTable& f) {
  f.Add("bounciness", &PhysicsMaterial::bounciness)
      .Add("friction", &PhysicsMaterial::friction)
      .Add("bounceCombine", &PhysicsMaterial::bounceCombine)
      .Add("frictionCombine", &PhysicsMaterial::frictionCombine);
}

}  // namespace engine
