/*
 * Changes the shield's strength, visible width, collider and size step, and ends the level when
 * the strength falls below zero. Narrow runs the whole downward chain, while widening is left to
 * separate calls for the size step and the shape. Tweens change only blendValue; OnUpdate carries
 * it to the mesh.
 */
#include "game/ShieldController.h"

#include "lifecycle/GameManager.h"
#include "engine/tween/Tweens.h"
#include "game/AnimationController.h"
#include "game/StateManager.h"

namespace nalo {

namespace {

constexpr float kBlendSeconds = 0.2f;
constexpr std::string_view kBlendId = "Blend";
constexpr int kUpgradeOvershoot = 100;
// The two halves add up to one shield step: from 20 the weight swells to 120, then settles at 40.
constexpr int kUpgradeSettle = -80;
constexpr int kDowngradeUndershoot = -60;
// The net change is -20: from 40 the weight dips to -20, then settles at 20.
constexpr int kDowngradeSettle = 40;
constexpr int kNoWiderAbove = 80;
constexpr int kNoNarrowerBelow = 20;

}  // namespace

void ShieldController::Describe(engine::FieldTable& f) {
  f.Add("blendMesh", &ShieldController::blendMesh)
      .Add("blendValue", &ShieldController::blendValue)
      .Add("shieldValue", &ShieldController::shieldValue)
      .Add("_clampData", &ShieldController::_clampData)
      .Add("shieldCollider", &ShieldController::shieldCollider);
}

void ShieldController::OnUpdate() {
  if (engine::SkinnedMeshRenderer* mesh = blendMesh.Get()) mesh->SetBlendShapeWeight(0, static_cast<float>(blendValue));
}

void ShieldController::SetDefaultData() {
  if (_clampData) _clampData->clampValue = 0;
}

void ShieldController::UpgradeClamp() {
  if (_clampData && _clampData->clampValue <= kMaxClampValue - 1) _clampData->clampValue += 1;
}

void ShieldController::DowngradeClamp() {
  if (_clampData && _clampData->clampValue > 0) _clampData->clampValue -= 1;
}

void ShieldController::Narrow() {
  DowngradeClamp();
  DowngradeBlendShape();
  CheckShieldCondition();
}

void ShieldController::UpgradeBlendShape() {
  // Strength changes before the width test, so it keeps counting when the shield can't get visibly
  // wider.
  shieldValue += kShieldStep;
  if (blendValue > kNoWiderAbove) return;
  TweenBlend(kUpgradeOvershoot, true, kUpgradeSettle);
  ResizeCollider(kColliderStep);
}

void ShieldController::DowngradeBlendShape() {
  shieldValue -= kShieldStep;
  // At exactly 20 the shield still narrows, to 0; below that, mesh and collider both stay as they
  // are.
  if (blendValue < kNoNarrowerBelow) return;
  TweenBlend(kDowngradeUndershoot, false, kDowngradeSettle);
  ResizeCollider(-kColliderStep);
}

void ShieldController::TweenBlend(int first, bool firstEaseOut, int settle) {
  // An interrupted change jumps to its first half's end, without its settle step.
  engine::Tweens::Complete(kBlendId);
  auto get = [this] { return blendValue; };
  auto set = [this](int v) { blendValue = v; };
  engine::Tween tween = engine::Tweens::To<int>(get, set, blendValue + first, kBlendSeconds).SetId(kBlendId).SetTarget(*this);
  // The narrowing's first half keeps the library's default ease.
  if (firstEaseOut) tween.SetEase(engine::Ease::OutQuad);
  // The settle target is worked out when the first half ends, so it counts from the overshoot and
  // not from the starting weight.
  tween.OnComplete([this, settle] {
    engine::Tweens::To<int>([this] { return blendValue; }, [this](int v) { blendValue = v; }, blendValue + settle,
                            kBlendSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetId(kBlendId)
        .SetTarget(*this);
  });
}

void ShieldController::ResizeCollider(float deltaX) {
  engine::BoxCollider* collider = shieldCollider.Get();
  if (collider == nullptr) return;
  glm::vec3 size = collider->size();
  size.x += deltaX;
  collider->SetSize(size);
}

void ShieldController::CheckShieldCondition() {
  // Zero still survives: from 20, one narrowing leaves 0 and play goes on, a second gives -20 and
  // loses.
  if (shieldValue >= 0) return;
  // The state is set before FailLevel, so code run by that call already reads Lose.
  if (StateManager* state = StateManager::Instance()) state->_state = States::Lose;
  if (GameManager* manager = GameManager::Instance()) manager->FailLevel(0.f);
  DisableCollider();
  if (AnimationController* animation = AnimationController::Instance()) animation->StopAnimations();
}

void ShieldController::DisableCollider() {
  if (engine::BoxCollider* collider = shieldCollider.Get()) collider->SetEnabled(false);
}

}  // namespace nalo
