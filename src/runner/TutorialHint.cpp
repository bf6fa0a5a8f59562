#include "runner/TutorialHint.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "input/Tutorial.h"

#include <vector>

namespace nalo {

void TutorialHint::Describe(engine::FieldTable& f) { f.Add("text", &TutorialHint::text); }

void TutorialHint::OnCreate() {
  NaloBehaviour::OnCreate();
  std::vector<engine::Label*> labels;
  gameObject().GetComponentsInChildren(labels, true);
  for (engine::Label* label : labels) {
    if (label->gameObject().name() == kHintObject) label->SetText(text);
  }
}

void TutorialHint::OnLevelStarted() {
  if (Tutorial* tutorial = GetComponent<Tutorial>()) tutorial->Show();
}

}  // namespace nalo
