#pragma once
// TutorialHint: a level's use of the template's tutorial overlay (the runner's swipe hint, the
// first cannon level's hold-and-drag hint). Added to an instance of
// prefabs/input/Tutorial.prefab.json (whose Tutorial does not start on its own), it writes `text`
// on the overlay's hint label (the label object named "Hint text") when the level loads, and
// shows the tutorial when the level starts, once the main menu is out of the way, and hides it
// when the level ends; the tutorial itself keeps it to the first time.
//
//   {"prefab": "prefabs/input/Tutorial.prefab.json", "fields": {"Tutorial": {"StartOnAwake": false}},
//    "components": [{"type": "TutorialHint", "fields": {"text": "SWIPE LEFT OR RIGHT"}}]}

#include "core/NaloBehaviour.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nalo {

class TutorialHint : public NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "TutorialHint";
  static constexpr std::string_view kHintObject = "Hint text";
  static void Describe(engine::FieldTable& f);

  std::string text;

 protected:
  void OnCreate() override;
  void OnLevelStarted() override;
  // A hint for play has nothing to say over the level end menus: it goes with the outcome.
  void OnStart() override;
  void OnDestroy() override;

 private:
  uint64_t gameOverToken = 0;
};

}  // namespace nalo
