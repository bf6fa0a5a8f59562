#pragma once
// EyeBlink: closes a character's eye now and then. From its first frame, for ever: it reads the
// weight of blend shape `BlendShapeIndex` of `eye` (the open weight), waits 1.5 to 4 seconds of
// game time, tweens the weight to 100 (closed) and back over 0.05 to 0.1 seconds each way, and
// writes the open weight back, so a blink never leaves the eye closed.
//
//   {"type": "EyeBlink", "fields": {"eye": {"ref": "eye-left"}, "BlendShapeIndex": 0}}

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class EyeBlink : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "EyeBlink";
  static void Describe(engine::FieldTable& f);

  static constexpr float kClosedWeight = 100.f;

  engine::Ref<engine::SkinnedMeshRenderer> eye;
  int BlendShapeIndex = 0;

 protected:
  void OnStart() override;

 private:
  engine::StagedRoutine BlinkRoutine();
};

}  // namespace nalo
