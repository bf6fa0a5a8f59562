#include "device/ExtensionFunctions.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace nalo::ExtensionFunctions {

namespace {

constexpr float kFeedbackSeconds = 0.12f;  // one way; each tween plays there and back
constexpr float kFeedbackScale = 1.2f;

}  // namespace

void ButtonNotFunctionalFeedback(engine::Button& button) {
  engine::Tweens::CompleteTarget(button);

  engine::Graphic* image = button.targetGraphic ? button.targetGraphic.Get() : button.GetComponent<engine::Graphic>();
  if (image != nullptr) {
    // Through a handle, not TweenColor: the tween belongs to the button, and a target graphic on
    // another object may be destroyed while the flash runs.
    engine::Ref<engine::Graphic> graphic(image);
    engine::Tweens::To<engine::Color>([graphic] { return graphic ? graphic->color : engine::Color::Red(); },
                                      [graphic](engine::Color c) {
                                        if (graphic) graphic->color = c;
                                      },
                                      engine::Color::Red(), kFeedbackSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetRealTime()
        .SetTarget(button);
  }
  engine::Transform& transform = button.transform();
  engine::Tweens::Scale(transform, kFeedbackScale * transform.localScale(), kFeedbackSeconds)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetRealTime()
      .SetTarget(button);
}

}  // namespace nalo::ExtensionFunctions
