/*
 * Runs an endless routine that alternates a random wait with a short tween of one blend shape
 * weight. The eye is looked up afresh in each round, so a missing renderer skips the blink but
 * does not end the routine.
 */
#include "kit/EyeBlink.h"

#include "engine/base/Random.h"
#include "engine/data/Describe.h"
#include "engine/tween/Tweens.h"

namespace nalo {

void EyeBlink::Describe(engine::FieldTable& f) {
  f.Add("eye", &EyeBlink::eye).Add("BlendShapeIndex", &EyeBlink::BlendShapeIndex);
}

void EyeBlink::OnStart() { StartRoutine(BlinkRoutine()); }

engine::StagedRoutine EyeBlink::BlinkRoutine() {
  while (true) {
    // Read before the wait, so a weight set by other code during the wait is overwritten with this
    // one after the blink.
    const float openWeight = eye ? eye->GetBlendShapeWeight(BlendShapeIndex) : 0.f;
    co_await engine::WaitSeconds(engine::Random::Range(1.5f, 4.f));
    if (engine::SkinnedMeshRenderer* renderer = eye.Get()) {
      const int index = BlendShapeIndex;
      engine::Ref<engine::SkinnedMeshRenderer> target(renderer);
      // Two Yoyo loops make one closing and one opening: a drawn duration of 0.08 gives a blink of
      // about 0.16 seconds.
      engine::Tween blink =
          engine::Tweens::To<float>([target, index] { return target ? target->GetBlendShapeWeight(index) : 0.f; },
                                    [target, index](float w) {
                                      if (target) target->SetBlendShapeWeight(index, w);
                                    },
                                    kClosedWeight, engine::Random::Range(0.05f, 0.1f))
              .SetEase(engine::Ease::Linear)
              .SetLoops(2, engine::LoopType::Yoyo)
              .SetTarget(*renderer);
      while (blink.isActive()) co_await engine::NextFrame();
    }
    // Fetched again because the renderer may have gone while the routine was suspended.
    if (engine::SkinnedMeshRenderer* renderer = eye.Get()) renderer->SetBlendShapeWeight(BlendShapeIndex, openWeight);
  }
}

}  // namespace nalo
