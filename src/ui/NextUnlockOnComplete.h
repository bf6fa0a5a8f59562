#pragma once
// NextUnlockOnComplete: a level component that plays the next-unlock panel on the completed
// screen when its level is won (NaloBehaviour::OnLevelFinished(true), which the kit's
// level-ending components broadcast). Each won level then advances the shop's free-unlock
// progress by one step. `delay` gives the completed menu time to appear first.
//
//   {"name": "Next Unlock", "components": [{"type": "NextUnlockOnComplete", "fields": {"delay": 0.5}}]}

#include <string_view>

#include "core/NaloBehaviour.h"
#include "engine/data/Describe.h"
#include "engine/runtime/StagedRoutine.h"

namespace nalo {

class NextUnlockOnComplete : public NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "NextUnlockOnComplete";
  static void Describe(engine::FieldTable& f) { f.Add("delay", &NextUnlockOnComplete::delay); }

  float delay = 0.5f;  // real seconds after the win

 protected:
  void OnLevelFinished(bool success) override;

 private:
  engine::StagedRoutine PlayAfterDelay();
};

}  // namespace nalo
