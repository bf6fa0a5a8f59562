/*
 * Applies its change by setting the named parameter to true.
 */
#include "kit/NaloAnimation.h"

namespace nalo {

void BoolAnimation::Apply() {
  if (engine::Animator* target = animator.Get()) target->SetBool(key, true);
}

}  // namespace nalo
