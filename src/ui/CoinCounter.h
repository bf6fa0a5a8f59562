#pragma once
// CoinCounter: the UI module's coin display (a part of UIModule; see there). The HUD counter
// and the main menu's show a displayed total that trails the stored balance: a gain is stored
// at once and flies into the display as coins that each add their share when they land.
// Everything here runs in real time.
//
//   UIModule::GainCoins(amount, screenPos, 10, 30.f);  // stored now, shown as the coins land

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "core/SimplePool.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace nalo {

class SpawnedCoin;
class UIModule;

class CoinCounter {
 public:
  explicit CoinCounter(UIModule& module);

  // A coin gain in one call: adds `amount` to the shop's stored coins (saved), then flies
  // `flyingCoins` icons carrying it from a screen point to the HUD counter of the published UI
  // module. The gain is stored also when no interface is there to show it.
  static void GainCoins(int amount, glm::vec2 screenPos, int flyingCoins, float spread);

  // Writes the counters; with `animate` the HUD counter pulses (when its pulse object is active).
  void SetTotalCoins(int64_t totalCoins, bool animate);
  // Flies `spawnedCoins` icons from a screen point to the HUD counter, carrying `gainedCoins`
  // in total; each adds its share to the displayed total when it lands. With no icons the
  // gain shows at once.
  void SpawnCollectedCoins(glm::vec2 screenPos, int spawnedCoins, int gainedCoins, float scaleMultiplier = 1.f,
                           float spread = 30.f);
  // -1 until the first coin count is written, so that the first one always is.
  [[nodiscard]] int64_t DisplayedTotalCoins() const { return displayedTotalCoins; }
  [[nodiscard]] int ActiveSpawnedCoinCount() const { return static_cast<int>(activeSpawnedCoins.size()); }

  // The module's creation step: makes the pool of flying coins and forgets the displayed total.
  void Create();

 protected:
  // Stored fields (the module's Describe names them).
  engine::Ref<engine::Label> totalCoinsText;
  engine::Ref<engine::RectTransform> totalCoinsTextAnim;  // the counter's pulse
  engine::AnimationCurve collectedCoinsScaleCurve;
  engine::Ref<engine::Label> mainMenuCoinsText;
  engine::Ref<SpawnedCoin> spawnedCoinTemplate;
  engine::Ref<engine::RectTransform> spawnedCoinParent;

 private:
  UIModule& module;
  std::vector<engine::Ref<SpawnedCoin>> activeSpawnedCoins;
  std::unique_ptr<SimplePool<engine::Ref<SpawnedCoin>>> spawnedCoinsPool;
  int64_t displayedTotalCoins = 0;
};

}  // namespace nalo
