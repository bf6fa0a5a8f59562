/*
 * Each frame picks the viewing camera, moves the trail's object under a held pointer, and then
 * applies a press or release to its visibility. Stacking the trail's camera happens along the way
 * and is undone on disable.
 */
#include "input/ScreenTrailForTouch.h"

#include "engine/data/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace nalo {

void ScreenTrailForTouch::Describe(engine::FieldTable& f) {
  f.Add("Effect", &ScreenTrailForTouch::Effect)
      .Add("MousePositionZ", &ScreenTrailForTouch::MousePositionZ)
      .Add("TrailCamera", &ScreenTrailForTouch::TrailCamera);
}

engine::Camera* ScreenTrailForTouch::ViewingCamera() {
  engine::Camera* main = engine::Camera::main();
  engine::Camera* own = TrailCamera.Get();
  if (own == nullptr) return main;
  if (main != nullptr && main != own && own->renderType() == engine::CameraRenderType::Overlay &&
      !main->StackContains(*own)) {
    main->AddToStack(*own);
    // Set only when this call did the stacking, so OnDisable leaves alone a stack that already
    // held the camera.
    stackedOn_.Reset(main);
  }
  return own;
}

void ScreenTrailForTouch::OnUpdate() {
  const engine::InputState& input = engine::Input::State();
  engine::Camera* camera = ViewingCamera();
  if (input.pointerHeld() && Effect && camera != nullptr) {
    const glm::vec3 screen(input.pointerPosition(), MousePositionZ);
    Effect->transform().SetPosition(camera->ScreenToWorldPoint(screen));
  }
  // After the move above, so a press shows the trail already at the finger.
  if (input.pointerDown()) ChangeTrailSceneObjectEnabling(true);
  if (input.pointerUp()) ChangeTrailSceneObjectEnabling(false);
}

void ScreenTrailForTouch::OnDisable() {
  if (stackedOn_ && TrailCamera) stackedOn_->RemoveFromStack(*TrailCamera);
  stackedOn_.Reset();
}

void ScreenTrailForTouch::ChangeTrailSceneObjectEnabling(bool value) {
  if (!_enabling || !Effect) return;
  Effect->Clear();
  Effect->gameObject().SetActive(value);
}

void ScreenTrailForTouch::ChangeEnabling(bool value) {
  // Goes first: once _enabling is false, this call would return early and leave the trail visible.
  ChangeTrailSceneObjectEnabling(false);
  _enabling = value;
}

}  // namespace nalo
