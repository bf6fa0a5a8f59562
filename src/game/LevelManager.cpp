/*
 * Polls the R key in each late update and asks the current SceneManager to load the active scene's
 * own name.
 */
#include "game/LevelManager.h"

#include "engine/input/Input.h"
#include "engine/runtime/SceneManager.h"

namespace nalo {

void LevelManager::OnLateUpdate() {
  if (engine::Input::State().KeyDown(engine::Key::R)) ReloadScene();
}

void LevelManager::ReloadScene() {
  engine::SceneManager& scenes = engine::SceneManager::Current();
  scenes.LoadScene(scenes.activeScene().name());
}

}  // namespace nalo
