#pragma once
// RunnerController: starts the runner's movement with the level and stops it when the level
// ends, and steers it with swipes from its InputManager (of type Swipe): right pushes the
// movement to the right, left to the left; up and down do nothing, nor do slides.
//
//   {"type": "RunnerController", "fields": {"inputManager": {"ref": "swipes"}}}

#include "core/NaloBehaviour.h"
#include "engine/scene/Ref.h"
#include "input/IInputListener.h"
#include "input/InputManager.h"
#include "kit/Movable.h"

#include <string_view>

namespace nalo {

class RunnerController : public NaloBehaviour, public IInputListener {
 public:
  static constexpr std::string_view TypeName = "RunnerController";
  static void Describe(engine::FieldTable& f);

  engine::Ref<InputManager> inputManager;

  void OnSwipe(SwipeData data) override;
  void OnSlide(SlideData) override {}

  [[nodiscard]] Movable* movementComponent() const { return movementComponent_.Get(); }

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLevelStarted() override;
  void OnLevelFinished(bool success) override;

 private:
  engine::Ref<Movable> movementComponent_;
  engine::Ref<InputManager> subscribedTo_;  // the manager this listens to while enabled
};

}  // namespace nalo
