/*
 * Ties a Movable on the same object to the level and to swipes. The movement is found at start and
 * switched by the level callbacks, while the swipe subscription follows this component's own
 * enabling and disabling.
 */
#include "kit/RunnerController.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"

namespace nalo {

void RunnerController::Describe(engine::FieldTable& f) { f.Add("inputManager", &RunnerController::inputManager); }

void RunnerController::OnStart() {
  if (Movable* movement = GetComponent<Movable>()) movementComponent_.Reset(movement);
}

void RunnerController::OnEnable() {
  if (InputManager* manager = inputManager.Get()) {
    manager->Subscribe(*this);
    subscribedTo_ = inputManager;
  }
}

void RunnerController::OnDisable() {
  // Unsubscribes from the remembered manager, because the public inputManager may have been
  // pointed at another one since OnEnable.
  if (InputManager* manager = subscribedTo_.Get()) manager->Unsubscribe(*this);
  subscribedTo_ = {};
}

void RunnerController::OnLevelStarted() {
  // The level may start before this component's first frame.
  if (!movementComponent_) OnStart();
  if (Movable* movement = movementComponent_.Get()) movement->SetEnabled(true);
}

void RunnerController::OnLevelFinished(bool /*success*/) {
  if (Movable* movement = movementComponent_.Get()) movement->SetEnabled(false);
}

void RunnerController::OnSwipe(SwipeData data) {
  Movable* movement = movementComponent_.Get();
  // A swipe that comes before the movement has been found is dropped.
  if (movement == nullptr) return;
  if (data.Direction == SwipeDirection::Right) movement->AddVelocity({1.f, 0.f, 0.f});
  if (data.Direction == SwipeDirection::Left) movement->AddVelocity({-1.f, 0.f, 0.f});
}

}  // namespace nalo
