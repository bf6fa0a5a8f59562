#pragma once
// RunnerShooter: a tap shoots. For each tap that is not the end of a swipe, while the level is
// played and the runner lives, it makes a copy of `shotTemplate` (an inactive object with a
// ShootRaycastSequence: the "Shoot" pose, the shot, the pause after it) and lets it play; at
// most one shot is under way at a time. When a shot's sequence is over, it switches "Shoot" off
// and takes the copy away.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "kit/ShootRaycastSequence.h"

#include <cstdint>
#include <string_view>

namespace nalo {

class RunnerShooter : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "RunnerShooter";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::GameObject> shotTemplate;
  engine::Ref<engine::Animator> animator;

  [[nodiscard]] bool shooting() const { return static_cast<bool>(shot_); }
  [[nodiscard]] int shotsFired() const { return shotsFired_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  [[nodiscard]] bool MayShoot() const;

  engine::Ref<ShootRaycastSequence> shot_;
  uint64_t tapToken_ = 0;
  uint64_t swipeToken_ = 0;
  bool tapped_ = false;   // a tap this frame
  bool swiped_ = false;   // a swipe this frame: the tap was its end
  int shotsFired_ = 0;
};

}  // namespace nalo
