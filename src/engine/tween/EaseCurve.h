#pragma once
// EaseCurve: an ease drawn as a curve, kept as an asset so that designers can shape it.
// {"type": "EaseCurve", "fields": {"curve": [[0, 0], [0.7, 1.1], [1, 1]]}}
// A tween takes it with SetEase(asset) and reads it at its progress 0..1 (mapped onto the keys'
// time range), so a curve that ends at 1 lands on the end value.

#include "engine/animation/AnimationCurve.h"
#include "engine/data/Asset.h"

#include <memory>

namespace engine {

class EaseCurve : public Asset {
 public:
  static constexpr std::string_view TypeName = "EaseCurve";
  static void Describe(FieldTable& f);

  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
};

// The curve of an ease asset, shared with the asset (for Tween::SetEase).
[[nodiscard]] inline std::shared_ptr<const AnimationCurve> CurveOf(const std::shared_ptr<const EaseCurve>& asset) {
  return asset ? std::shared_ptr<const AnimationCurve>(asset, &asset->curve) : nullptr;
}

}  // namespace engine
