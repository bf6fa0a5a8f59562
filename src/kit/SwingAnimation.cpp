#include "kit/SwingAnimation.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace nalo {

void SwingAnimation::Describe(engine::FieldTable& f) {
  f.Add("angle", &SwingAnimation::angle)
      .Add("duration", &SwingAnimation::duration)
      .Add("ease", &SwingAnimation::ease)
      .Add("target", &SwingAnimation::target);
}

float SwingAnimation::FirstSwingSeconds(float angle, float duration, float z) {
  if (angle == 0.f) return 0.f;
  const float part = z < 0.f ? (angle - z) / (2.f * angle) : (z + angle) / (2.f * angle);
  // A negative angle below one degree can make the share negative: no time is less than none.
  return std::max(0.f, duration * part);
}

void SwingAnimation::OnCreate() {
  if (!target || angle == 0.f) return;
  engine::Transform& swung = target->transform();
  const float z = swung.rotation().z;
  directionMultiplier_ = z < 0.f ? -1 : 1;
  const float side = angle * static_cast<float>(directionMultiplier_);
  const float first = FirstSwingSeconds(angle, duration, z);
  engine::Tweens::LocalRotate(swung, {0.f, 0.f, -side}, first).SetEase(ease);
  // Then for ever: to +side and back to -side, a swing each way; made now and waiting out the
  // first swing, so that nothing is built while the swing runs.
  engine::Tweens::LocalRotate(swung, {0.f, 0.f, side}, duration)
      .SetEase(ease)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetDelay(first);
}

}  // namespace nalo
