// The autoplay bot's track strategy against the shipped tracks: sliding round every hazard it
// reaches the finish; a rider that never slides runs into one.

#include "TrackLevels.h"

#include "core/NaloBehaviour.h"
#include "engine/base/Screen.h"
#include "engine/splines/SplineController.h"
#include "game/bot/Finger.h"
#include "support/TestEngine.h"
#include "track/TrackStrategy.h"

#include <gtest/gtest.h>

#include <optional>

namespace track_test {
namespace {

// Hears how the level ends.
class Outcome : public nalo::NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "TrackBotOutcome";
  std::optional<bool> success;

 protected:
  void OnLevelFinished(bool won) override {
    if (!success) success = won;
  }
};

std::optional<bool> Ride(const std::string& level, bool steer) {
  engine::Screen::SetSize(720, 1280);
  testing_support::TestEngine t;
  t.LoadSceneJson(TrackLevelJson(level, [](const nlohmann::json& object) {
    const std::string id = object.value("id", object.value("name", ""));
    return id != "GameManager" && id != "hud" && id != "touch-trail";
  }));
  auto* outcome = t.World().CreateObject("outcome").AddComponent<Outcome>();
  t.Step();
  nalo::bot::TrackStrategy strategy;
  EXPECT_TRUE(strategy.Read());
  nalo::bot::Finger finger(t.Input());
  nalo::NaloBehaviour::TriggerLevelStarted();
  for (int frame = 0; frame < 60 * 40 && !outcome->success; ++frame) {
    if (steer) strategy.Play(finger);
    t.Step();
  }
  // The outcome comes from the far end of the track (its finish) or from a hazard on the way.
  auto* rider = t.World().FindFirst<engine::SplineController>();
  if (outcome->success && *outcome->success) {
    EXPECT_GT(rider->distance, rider->spline->length() - 12.f) << level;
  }
  return outcome->success;
}

TEST(TrackBot, SlidesRoundEveryHazardToTheFinish) {
  for (const char* level : {"track_01", "track_02"}) {
    const std::optional<bool> won = Ride(level, true);
    ASSERT_TRUE(won.has_value()) << level << ": no outcome";
    EXPECT_TRUE(*won) << level;
  }
}

TEST(TrackBot, ARiderThatNeverSlidesRunsIntoAHazard) {
  const std::optional<bool> won = Ride("track_01", false);
  ASSERT_TRUE(won.has_value());
  EXPECT_FALSE(*won);
}

}  // namespace
}  // namespace track_test
