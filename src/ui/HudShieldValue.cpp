/*
 * Writes the shield's number into its label and pulses the target when a number already on display
 * changes; an empty shown_ marks a first show, which stays still.
 */
#include "ui/HudShieldValue.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace nalo {

namespace {

constexpr float kShieldPulseScale = 1.25f;
constexpr float kShieldPulseSeconds = 0.12f;  // each way

}  // namespace

void HudShieldValue::Show(int value) {
  const bool changed = shown_.has_value() && *shown_ != value;
  shown_ = value;
  gameObject().SetActive(true);
  if (engine::Label* label = valueText.Get()) label->SetNumber("", value);
  engine::RectTransform* target = pulse.Get();
  if (!changed || target == nullptr) return;
  engine::Transform& t = target->transform();
  // Finishes a pulse still running, so the new one doesn't start from a half-grown scale. Two yoyo
  // loops then take 0.24 s.
  engine::Tweens::CompleteTarget(t);
  engine::Tweens::Scale(t, kShieldPulseScale, kShieldPulseSeconds).SetLoops(2, engine::LoopType::Yoyo).SetRealTime();
}

void HudShieldValue::Hide() {
  shown_.reset();
  gameObject().SetActive(false);
}

}  // namespace nalo
