#pragma once
// LevelCoins: banks the coins a won level brought. During a level the score blocks raise only
// the coin counter on screen; when the level is won, this adds what the counter gained beyond
// the coins already stored on the way (gold pick-ups, bonuses) to the shop's total with
// IncrementCoins (saved at once), and shows "+N" on the completed screen. So the next level's
// counter starts from the new total. A lost level adds nothing.
//
// Put one in every level scene (docs/shop.md):
//   {"name": "Level Coins", "components": [{"type": "LevelCoins"}]}

#include <cstdint>
#include <string_view>

#include "core/NaloBehaviour.h"
#include "engine/data/Describe.h"

namespace nalo {

class LevelCoins : public NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "LevelCoins";
  static void Describe(engine::FieldTable&) {}

  // What the last won level brought (the "+N" shown), and the part of it this stored (the rest
  // was stored on the way); 0 before, or after a loss.
  [[nodiscard]] int64_t LevelGain() const { return levelGain; }
  [[nodiscard]] int64_t BankedCoins() const { return bankedCoins; }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnLevelStarted() override;

 private:
  void OnGameOver(bool success);

  int64_t shownAtStart = 0;   // the counter on screen when the level started
  int64_t storedAtStart = 0;  // the shop's stored coins then
  int64_t levelGain = 0;
  int64_t bankedCoins = 0;
  bool started = false;
  uint64_t gameOverToken = 0;
};

}  // namespace nalo
