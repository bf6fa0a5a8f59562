/*
 * Takes coin gains from the balance to the counters on screen. GainCoins stores the amount in the
 * shop and then asks the UI module to fly it, SpawnCollectedCoins splits it over pooled coins, and
 * SetTotalCoins writes the total to the labels. Create has to run first, since it builds the pool
 * that the flying coins come from. The list of active coins decides when their parent object is
 * switched off again.
 */
#include "ui/CoinCounter.h"

#include <algorithm>

#include "core/NaloTemplate.h"
#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopModule.h"
#include "ui/SpawnedCoin.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {
constexpr int kCoinPoolSize = 16;
constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.133f;
}  // namespace

CoinCounter::CoinCounter(UIModule& owner) : module(owner) { activeSpawnedCoins.reserve(kCoinPoolSize); }

void CoinCounter::GainCoins(int amount, glm::vec2 screenPos, int flyingCoins, float spread) {
  if (ShopModule* shop = NaloTemplate::Shop()) shop->IncrementCoins(amount, true);
  if (UIModule* ui = NaloTemplate::UI()) ui->SpawnCollectedCoins(screenPos, flyingCoins, amount, 1.f, spread);
}

void CoinCounter::SetTotalCoins(int64_t totalCoins, bool animate) {
  if (totalCoins == displayedTotalCoins) return;
  displayedTotalCoins = totalCoins;
  if (engine::Label* menuLabel = mainMenuCoinsText.Get()) menuLabel->SetNumber("", totalCoins);
  engine::Label* label = totalCoinsText.Get();
  if (label == nullptr) return;
  label->SetNumber("", totalCoins);
  engine::RectTransform* pulse = totalCoinsTextAnim.Get();
  if (animate && pulse != nullptr && pulse->gameObject().activeSelf()) {
    engine::Transform& t = pulse->transform();
    // Finishes a pulse still running, so that the new one grows from the resting scale and
    // repeated gains don't enlarge the counter step by step.
    engine::Tweens::CompleteTarget(t);
    // Two yoyo loops make one pulse: up to 1.25 in 0.133 s and back in the same time, 0.266 s in
    // all.
    engine::Tweens::Scale(t, kPulseScale, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo).SetRealTime();
  }
}

void CoinCounter::SpawnCollectedCoins(glm::vec2 screenPos, int spawnedCoins, int gainedCoins, float scaleMultiplier,
                                      float spread) {
  if (spawnedCoins == 0) {
    // A loss can't take the display below zero: 5 shown and a gain of -8 gives 0.
    if (gainedCoins != 0) SetTotalCoins(std::max<int64_t>(0, displayedTotalCoins + gainedCoins), true);
    return;
  }
  engine::RectTransform* parent = spawnedCoinParent.Get();
  engine::Label* counter = totalCoinsText.Get();
  if (parent == nullptr || counter == nullptr || !spawnedCoinsPool) return;
  if (!parent->gameObject().activeSelf()) parent->gameObject().SetActive(true);

  auto* counterRect = counter->gameObject().GetComponent<engine::RectTransform>();
  const glm::vec2 target = counterRect != nullptr ? counterRect->LocalToScreen({0.f, 0.f}) : screenPos;
  const glm::vec3 destination{target, 0.f};
  const int share = spawnedCoins > 0 ? gainedCoins / spawnedCoins : 0;
  for (int i = 0; i < spawnedCoins; ++i) {
    engine::Ref<SpawnedCoin> coin = spawnedCoinsPool->Pop();
    if (!coin) continue;
    glm::vec2 start = screenPos;
    // The first coin leaves from the exact point; the others scatter within a circle of radius
    // spread.
    if (i > 0) start += engine::Random::InsideUnitCircle() * spread;
    const float scale = engine::Random::Range(0.7f, 1.2f) * scaleMultiplier;
    const float speed = engine::Random::Range(0.78f, 1.f);
    // The last coin takes the remainder, so that the shares add up to the gain: 25 over 10 coins
    // gives nine coins 2 each and the last 7.
    const int amount = i < spawnedCoins - 1 ? share : gainedCoins - share * (spawnedCoins - 1);
    coin->Animate({start, 0.f}, destination, collectedCoinsScaleCurve, scale, speed, amount);
  }
}

void CoinCounter::Create() {
  displayedTotalCoins = -1;
  SpawnedCoin* coinTemplate = spawnedCoinTemplate.Get();
  engine::RectTransform* parent = spawnedCoinParent.Get();
  if (coinTemplate == nullptr || parent == nullptr) return;
  auto finished = [owner = engine::Ref<engine::Component>(module), this](SpawnedCoin& coin) {
    // The pool belongs to this object, so a coin that lands after the module is gone must not
    // touch it.
    if (owner) spawnedCoinsPool->Push(engine::Ref<SpawnedCoin>(coin));
  };
  parent->gameObject().SetActive(false);
  auto create = [coinTemplate = engine::Ref<SpawnedCoin>(coinTemplate), parent = engine::Ref<engine::RectTransform>(parent),
                 finished]() -> engine::Ref<SpawnedCoin> {
    if (!coinTemplate || !parent) return {};
    engine::GameObject& copy = engine::World::Current().Instantiate(coinTemplate->gameObject(), &parent->transform());
    auto* coin = copy.GetComponent<SpawnedCoin>();
    if (coin != nullptr) coin->OnAnimationFinished = finished;
    return engine::Ref<SpawnedCoin>(coin);
  };
  auto onPush = [this](const engine::Ref<SpawnedCoin>& coin) {
    coin->gameObject().SetActive(false);
    auto it = std::find(activeSpawnedCoins.begin(), activeSpawnedCoins.end(), coin);
    // A coin that isn't on the active list is only switched off; the parent is hidden just when
    // the last active coin returns.
    if (it == activeSpawnedCoins.end()) return;
    activeSpawnedCoins.erase(it);
    if (activeSpawnedCoins.empty()) {
      if (engine::RectTransform* p = spawnedCoinParent.Get()) p->gameObject().SetActive(false);
    }
  };
  auto onPop = [this](const engine::Ref<SpawnedCoin>& coin) {
    coin->gameObject().SetActive(true);
    activeSpawnedCoins.push_back(coin);
  };
  spawnedCoinsPool = std::make_unique<SimplePool<engine::Ref<SpawnedCoin>>>(kCoinPoolSize, create, onPush, onPop);
}

}  // namespace nalo
