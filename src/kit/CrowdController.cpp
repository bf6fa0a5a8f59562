/*
 * Both size changes go through the saturating arithmetic of MultiplierHelpers and the virtual Size
 * and SetSize, so a subclass can keep the count elsewhere.
 */
#include "kit/CrowdController.h"

#include "engine/data/Describe.h"
#include "kit/Multiplier.h"

#include <algorithm>

namespace nalo {

void CrowdController::Describe(engine::FieldTable& f) {
  f.Add("formationStrategy", &CrowdController::formationStrategy).Add("Size", &CrowdController::size_);
}

void CrowdController::Add(int amount) { SetSize(MultiplierHelpers::ApplyMultiplier(Size(), amount, MathOperation::Add)); }

void CrowdController::Remove(int amount) {
  // Size 3 less 5 gives -2, stored as 0.
  SetSize(std::max(0, MultiplierHelpers::ApplyMultiplier(Size(), amount, MathOperation::Subtract)));
}

}  // namespace nalo
