#include "input/ScreenTrailForTouch.h"

#include "engine/data/Describe.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace nalo {

void ScreenTrailForTouch::Describe(engine::FieldTable& f) {
  f.Add("Effect", &ScreenTrailForTouch::Effect).Add("MousePositionZ", &ScreenTrailForTouch::MousePositionZ);
}

void ScreenTrailForTouch::OnUpdate() {
  const engine::InputState& input = engine::Input::State();
  if (input.pointerHeld() && Effect) {
    if (const engine::Camera* camera = engine::Camera::main()) {
      const glm::vec3 screen(input.pointerPosition(), MousePositionZ);
      Effect->transform().SetPosition(camera->ScreenToWorldPoint(screen));
    }
  }
  if (input.pointerDown()) ChangeTrailSceneObjectEnabling(true);
  if (input.pointerUp()) ChangeTrailSceneObjectEnabling(false);
}

void ScreenTrailForTouch::ChangeTrailSceneObjectEnabling(bool value) {
  if (!_enabling || !Effect) return;
  Effect->Clear();
  Effect->gameObject().SetActive(value);
}

void ScreenTrailForTouch::ChangeEnabling(bool value) {
  ChangeTrailSceneObjectEnabling(false);
  _enabling = value;
}

}  // namespace nalo
