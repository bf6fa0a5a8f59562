#pragma once
// TutorialHint: the runner's words on the template's tutorial overlay. Added to an instance of
// prefabs/input/Tutorial.prefab.json, it writes `text` on the overlay's hint label (the label
// object named "Hint text") when the level loads.
//
//   {"prefab": "prefabs/input/Tutorial.prefab.json", "components": [
//     {"type": "TutorialHint", "fields": {"text": "SWIPE LEFT OR RIGHT"}}]}

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace nalo {

class TutorialHint : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "TutorialHint";
  static constexpr std::string_view kHintObject = "Hint text";
  static void Describe(engine::FieldTable& f);

  std::string text;

 protected:
  void OnCreate() override;
};

}  // namespace nalo
