#pragma once
// ProgressBar: shows a value as a filled image. The fill glides toward the value at `speed`
// per second of game time (it stands still while the game is paused) and its colour runs
// through `colorRange` with the fill. It starts empty.
//
//   {"type": "ProgressBar", "fields": {"fillImage": {"ref": "bar-fill"}, "valueRange": {"min": 0, "max": 5},
//     "colorRange": {"startColor": "#FFB020", "endColor": "#35C46A"}, "speed": 5}}
//
// A range with max not above min has no span to divide: the bar shows empty, or full once the
// value reaches max.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "ui/ValueRanges.h"

namespace nalo {

class ProgressBar : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ProgressBar";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::UiImage> fillImage;
  FloatRange valueRange;  // min: an empty bar; max: a full one
  ColorRange colorRange;  // the fill's colour when empty and when full
  float speed = 5.f;      // share of the gap closed per second (5 closes about 8 % a frame at 60 fps)

  // The value to show; values outside the range give a target outside 0..1 (the image clamps it).
  void UpdateProgress(float value);

  // The target fill (0..1 inside the range) and the fill shown now.
  [[nodiscard]] float actualProgressValue() const { return actualProgress; }
  [[nodiscard]] float visualProgressValue() const { return visualProgress; }

 protected:
  void OnUpdate() override;

 private:
  float actualProgress = 0.f;
  float visualProgress = 0.f;
};

}  // namespace nalo
