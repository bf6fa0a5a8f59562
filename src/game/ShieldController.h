#pragma once
// ShieldController: the shield in front of the cannon, and the size step that bounds the cannon's
// sideways range. Each change by a door or an obstacle moves four things together:
//
//   shieldValue   the logical strength, +-20; below 0 the level is lost (narrowing only)
//   blendValue    weight of blend shape 0 of `blendMesh` (its width), tweened with an overshoot
//                 (id "Blend"): +100 then -80 when widening, -60 then +40 when narrowing; no
//                 visible change when widening above 80 or narrowing below 20
//   shieldCollider  its size in x, +-0.12 together with the visible width
//   _clampData.clampValue  the size step, 0..5
//
// Its first frame resets the size step to 0, so every level starts at the narrowest step; each
// frame it writes `blendValue` to the mesh. Keep the collider's width in step with the mesh: for
// the game's shield mesh ("CannonShield") a collider 1.2 + 0.006 x blendValue wide matches.

#include "core/SingletonBehaviour.h"
#include "engine/data/Describe.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Ref.h"
#include "game/ClampData.h"

#include <memory>
#include <string_view>

namespace nalo {

class ShieldController : public SingletonBehaviour<ShieldController> {
 public:
  static constexpr std::string_view TypeName = "ShieldController";
  static constexpr int kShieldStep = 20;         // shieldValue per door or obstacle
  static constexpr float kColliderStep = 0.12f;  // collider width per visible change, units
  static constexpr int kMaxClampValue = 5;
  static void Describe(engine::FieldTable& f);

  // Size step up (when it is 4 or less) or down (when it is above 0), alone.
  void UpgradeClamp();
  void DowngradeClamp();
  void UpgradeBlendShape();
  void DowngradeBlendShape();
  // Below 0: Lose, FailLevel(0), collider off, animations stopped. Runs after each narrowing.
  void CheckShieldCondition();
  // Balls pass through the shield from then on; called on winning and on losing.
  void DisableCollider();
  // Size step 0.
  void SetDefaultData();
  // What a downgrade door and an obstacle do: size step down, narrow, then the loss test.
  void Narrow();

  [[nodiscard]] engine::BoxCollider* ShieldCollider() const { return shieldCollider.Get(); }

  engine::Ref<engine::SkinnedMeshRenderer> blendMesh;
  int blendValue = 20;   // 0 (narrowest) to about 100
  int shieldValue = 20;
  std::shared_ptr<ClampData> _clampData;

 protected:
  void OnStart() override { SetDefaultData(); }
  void OnUpdate() override;

 private:
  // Tweens blendValue by `first`, then by `settle` (each 0.2 s, id "Blend").
  void TweenBlend(int first, bool firstEaseOut, int settle);
  void ResizeCollider(float deltaX);

  engine::Ref<engine::BoxCollider> shieldCollider;
};

}  // namespace nalo
