/*
 * Flies a coin from one point to another, credits its reward on landing, and keeps one shared
 * currency sprite in step across images. Animate has to come first: it fills in the path, curve
 * and timing that Step reads on each update. The coin takes its sprite from the static icon in
 * CurrencyIconHolder, which does not depend on a holder being alive.
 */
#include "ui/SpawnedCoin.h"

#include <algorithm>

#include "core/NaloTemplate.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "ui/UIModule.h"

namespace nalo {

void SpawnedCoin::Describe(engine::FieldTable& f) { f.Add("coinIcon", &SpawnedCoin::coinIcon); }

void SpawnedCoin::Animate(glm::vec3 start, glm::vec3 end, const engine::AnimationCurve& curve, float scale,
                          float speed, int reward) {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
  // Without a parent rectangle there is no local space to convert into, so the points are used as
  // given.
  if (rect != nullptr && parent != nullptr) {
    // Anchored at the parent's pivot, the anchored position is the parent's local space.
    rect->anchorMin = rect->anchorMax = parent->pivot;
    const glm::vec2 from = parent->ScreenToLocal({start.x, start.y});
    const glm::vec2 to = parent->ScreenToLocal({end.x, end.y});
    startPos = {from, 0.f};
    destination = {to, 0.f};
  } else {
    startPos = start;
    destination = end;
  }
  scaleCurve = curve;
  scaleMultiplier = scale;
  timeMultiplier = speed;
  rewardAmount = reward;
  transform().SetLocalEulerAngles({0.f, 0.f, engine::Random::Range(-15.f, 15.f)});
  if (engine::UiImage* icon = coinIcon.Get(); icon != nullptr && CurrencyIconHolder::Icon()) {
    icon->sprite = CurrencyIconHolder::Icon();
  }
  t = 0;
  Step(0);
}

void SpawnedCoin::OnUpdate() { Step(engine::Time::unscaledDeltaTime()); }

void SpawnedCoin::Step(float deltaTime) {
  t += deltaTime * timeMultiplier;
  if (t < 1) {
    const float scale = scaleCurve.Evaluate(t) * scaleMultiplier;
    transform().SetLocalScale(glm::vec3(scale));
    // Halfway through the time (t = 0.5) the coin has covered 0.25 of the path.
    const glm::vec3 position = startPos + (destination - startPos) * (t * t);
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
      rect->anchoredPosition = {position.x, position.y};
    } else {
      transform().SetLocalPosition(position);
    }
    return;
  }
  if (UIModule* ui = NaloTemplate::UI()) {
    // Each coin adds its share to the total displayed at that moment. The result is held at 0 or
    // above: 3 displayed with a reward of -5 gives 0.
    ui->SetTotalCoins(std::max<int64_t>(0, ui->DisplayedTotalCoins() + rewardAmount), true);
  }
  // t stays at 1 or more after landing, so the owner has to stop the updates here; another Step
  // would credit the reward again.
  if (OnAnimationFinished) OnAnimationFinished(*this);
}

void CurrencyIconHolder::OnCreate() {
  image.Reset(gameObject().GetComponent<engine::UiImage>());
  instances.push_back(this);
  // A holder created after SetIcon catches up here; with no icon set, the image keeps its own
  // sprite.
  if (m_icon && image) image->sprite = m_icon;
}

// The list holds raw pointers that SetIcon follows, so a holder must leave it before it dies.
void CurrencyIconHolder::OnDestroy() { std::erase(instances, this); }

void CurrencyIconHolder::SetIcon(std::shared_ptr<engine::Texture> icon) {
  if (icon == m_icon) return;
  m_icon = std::move(icon);
  for (CurrencyIconHolder* holder : instances) {
    if (engine::UiImage* target = holder->image.Get()) target->sprite = m_icon;
  }
}

}  // namespace nalo
