/*
 * Ties a tutorial overlay to the course of a level. The text is written at creation, the level's
 * start shows the Tutorial found on the same object, and the game over event hides it, whatever
 * the outcome.
 */
#include "runner/TutorialHint.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "input/Tutorial.h"
#include "lifecycle/GameManager.h"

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

void TutorialHint::OnStart() {
  if (GameManager* manager = GameManager::Instance()) {
    gameOverToken = manager->GameOverEvent.Add([this](bool) {
      if (Tutorial* tutorial = GetComponent<Tutorial>()) tutorial->Hide();
    });
  }
}

void TutorialHint::OnDestroy() {
  NaloBehaviour::OnDestroy();
  // The handler captures this object, so it must not outlive it. The manager may be gone by now,
  // and a token of 0 means that OnStart() added no handler.
  if (GameManager* manager = GameManager::Instance(); manager != nullptr && gameOverToken != 0) {
    manager->GameOverEvent.Remove(gameOverToken);
  }
}

}  // namespace nalo
