/*
 * Registers the ease asset's curve under the field name "curve".
 */
#include "engine/tween/EaseCurve.h"

#include "engine/data/Describe.h"

namespace engine {

void EaseCurve::Describe(FieldTable& f) {
  f.Add("curve", &EaseCurve::curve);
}

}  // namespace engine
