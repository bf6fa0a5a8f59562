/*
 * UpdateProgress only sets the target fill; OnUpdate moves the shown fill toward it each time and
 * redraws the image's colour and amount.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/data/Describe.h"

namespace nalo {

void ProgressBar::Describe(engine::FieldTable& f) {
  f.Add("fillImage", &ProgressBar::fillImage)
      .Add("valueRange", &ProgressBar::valueRange)
      .Add("colorRange", &ProgressBar::colorRange)
      .Add("speed", &ProgressBar::speed);
}

void ProgressBar::UpdateProgress(float value) {
  const float diff = valueRange.Diff();
  if (diff > 0.f) {
    // In a range of 0 to 5, a value of 2 gives 0.4.
    actualProgress = (value - valueRange.min) / diff;
  } else {
    actualProgress = value >= valueRange.max ? 1.f : 0.f;
  }
}

void ProgressBar::OnUpdate() {
  // A long frame would overshoot the target: 0.3 s at speed 5 is 1.5, cut to 1, which lands on it.
  const float factor = std::clamp(engine::Time::deltaTime() * speed, 0.f, 1.f);
  visualProgress += (actualProgress - visualProgress) * factor;
  if (engine::UiImage* image = fillImage.Get()) {
    image->SetColor(colorRange.GetValueAtPercent(visualProgress));
    image->SetFillAmount(visualProgress);
  }
}

}  // namespace nalo
