#pragma once
// SpawnedCoin: one coin icon flying from a point on the screen into the HUD's coin counter, in
// real time. It starts slowly and accelerates into the counter (position along t squared),
// scaled by a curve over its flight; on landing it adds its share to the displayed total and
// tells its owner, who pools it.
//
// CurrencyIconHolder: on every image that shows the currency; setting Icon puts the new sprite
// on all of them and on the flying coins.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Texture;
class UiImage;
}  // namespace engine

namespace nalo {

class SpawnedCoin : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "SpawnedCoin";
  static void Describe(engine::FieldTable& f);

  using AnimationFinishedDelegate = std::function<void(SpawnedCoin&)>;

  // Positions are screen pixels (the screen-space interface's world space). The flight lasts
  // 1 / `timeMultiplier` seconds and stands at its start in this very frame.
  void Animate(glm::vec3 startPos, glm::vec3 destination, const engine::AnimationCurve& scaleCurve,
               float scaleMultiplier, float timeMultiplier, int rewardAmount);
  [[nodiscard]] int RewardAmount() const { return rewardAmount; }

  AnimationFinishedDelegate OnAnimationFinished;

 protected:
  void OnUpdate() override;

 private:
  void Step(float deltaTime);

  engine::Ref<engine::UiImage> coinIcon;
  glm::vec3 startPos{0.f};     // in the parent's local space
  glm::vec3 destination{0.f};  // in the parent's local space
  engine::AnimationCurve scaleCurve;
  float scaleMultiplier = 1;
  float t = 0;
  float timeMultiplier = 1;
  int rewardAmount = 0;
};

class CurrencyIconHolder : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "CurrencyIconHolder";

  [[nodiscard]] static const std::shared_ptr<engine::Texture>& Icon() { return m_icon; }
  // A sprite other than the current one goes on every holder's image, in creation order.
  static void SetIcon(std::shared_ptr<engine::Texture> icon);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline std::vector<CurrencyIconHolder*> instances;
  static inline std::shared_ptr<engine::Texture> m_icon;
  engine::Ref<engine::UiImage> image;
};

}  // namespace nalo
