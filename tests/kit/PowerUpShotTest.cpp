// Timed power-ups on their holder, their labels, and the raycast shot with its sequence.

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "kit/PowerUpUI.h"
#include "kit/PowerUpUser.h"
#include "kit/ShootRaycast.h"
#include "kit/ShootRaycastSequence.h"
#include "kit/Timer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A power-up that counts its loads and unloads. Its timer is started in the constructor but only
// moves when something calls Tick, so the effect runs down at the pace of its holder.
class CountedEffect final : public nalo::IPowerUp {
 public:
  CountedEffect(std::string text, float seconds) : text_(std::move(text)), timer_(seconds) { timer_.Start(); }
  [[nodiscard]] std::string EffectText() const override { return text_; }
  void OnLoad() override { ++loads; }
  void OnUnload() override { ++unloads; }
  [[nodiscard]] bool Stopped() const override { return timer_.Stopped(); }
  void Tick(float dt) override { timer_.Tick(dt); }
  void Restart() override { timer_.Restart(); }
  int loads = 0;
  int unloads = 0;

 private:
  std::string text_;
  nalo::Timer timer_;
};

// The label template is inactive and stands outside the hud, which is its own container, so the
// hud's children are just the labels made from the template.
constexpr const char* kHolderScene = R"({"objects": [
  {"id": "player", "components": [{"type": "PowerUpUser"}]},
  {"id": "hud", "components": [{"type": "PowerUpUI", "fields": {"user": {"ref": "player"}, "template": {"ref": "label"}, "container": {"ref": "hud"}}}]},
  {"id": "label", "active": false, "components": [{"type": "RectTransform"}, {"type": "Label"}, {"type": "PowerUpEffect", "fields": {"powerUpText": {"ref": "label"}}}]}
]})";

// Loads the holder scene and listens to the holder's add and remove events, so the tests can
// compare how often and at what game time they came.
class PowerUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(t.LoadSceneJson(kHolderScene), nullptr);
    t.Step();
    user = nalo::PowerUpUser::Instance();
    ASSERT_NE(user, nullptr);
    user->OnPowerUpAdd.Add([this](const nalo::IPowerUp&) { ++added; });
    user->OnPowerUpRemove.Add([this](const nalo::IPowerUp&) {
      ++removed;
      removedAt = engine::Time::time();
    });
  }
  // Counts the labels made so far; removing an effect does not take its label away.
  [[nodiscard]] int Labels() { return t.World().activeScene().FindObject("hud")->transform().childCount(); }

  testing_support::TestEngine t;
  nalo::PowerUpUser* user = nullptr;
  int added = 0;
  int removed = 0;
  double removedAt = -1;
};

TEST_F(PowerUpTest, AnEffectLastsToTheEndOfTheFrameItRunsOutInAndIsRemovedOnce) {
  auto effect = std::make_shared<CountedEffect>("SHIELD", 2.f);
  const double start = engine::Time::time();
  user->Add(effect);
  EXPECT_EQ(effect->loads, 1);
  // Ends just short of the two seconds; the next 0.1 s carries the effect over its end.
  t.StepSeconds(1.99);
  EXPECT_EQ(removed, 0);
  t.StepSeconds(0.1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(effect->unloads, 1);
  // The end falls on a frame, so the removal may be one frame off; the 1e-6 covers the rounding of
  // the summed frame times.
  EXPECT_NEAR(removedAt - start, 2.0, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(user->timedEffects().empty());
  // A further second in which a repeated removal would show up in the count.
  t.StepSeconds(1.0);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Labels(), 1) << "one label for the one Add";
}

TEST_F(PowerUpTest, AddingAnEffectAgainRestartsItsTimerAndKeepsOneEntry) {
  auto effect = std::make_shared<CountedEffect>("SHIELD", 2.f);
  const double start = engine::Time::time();
  user->Add(effect);
  // Half a second is left on the timer here. The second Add sets it back to the full 2 s, so the
  // end moves from 2.0 to 3.5 s after the first Add.
  t.StepSeconds(1.5);
  user->Add(effect);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(effect->loads, 2);
  EXPECT_EQ(user->timedEffects().size(), 1u);
  EXPECT_EQ(Labels(), 2) << "every Add, first or renewed, makes a label";
  t.StepSeconds(1.0);
  EXPECT_EQ(removed, 0) << "2.5 s after the first Add it still lasts";
  // Now 3.6 s after the first Add, just past the new end.
  t.StepSeconds(1.1);
  EXPECT_EQ(removed, 1);
  EXPECT_NEAR(removedAt - start, 3.5, 2.0 / 60);
  EXPECT_EQ(t.World().activeScene().FindObject("hud")->transform().GetChild(0).gameObject().GetComponent<engine::Label>()->text(),
            "SHIELD");
}

// Renews its effect in its own update, after the holder's, in the frame the effect runs out.
class Renewer final : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Renewer";
  // Runs after the holder's update, so Stopped() is already true in the frame the timer runs out.
  // Running before it, this would notice one frame late, when the effect is already removed.
  static constexpr int ExecutionOrder = 10;
  std::shared_ptr<CountedEffect> effect;
  bool renewed = false;

 protected:
  void OnUpdate() override {
    // The flag allows a single renewal; without it the effect would be renewed at each end and its
    // removal could not be tested.
    if (effect && effect->Stopped() && !renewed) {
      renewed = true;
      nalo::PowerUpUser::Instance()->Add(effect);
    }
  }
};

TEST_F(PowerUpTest, AnEffectRenewedInTheFrameItRanOutStays) {
  auto effect = std::make_shared<CountedEffect>("SHOT", 0.5f);
  user->Add(effect);
  auto* renewer = t.World().activeScene().FindObject("hud")->AddComponent<Renewer>();
  renewer->effect = effect;
  // Passes the end at 0.5 s, where the renewal starts another half second; the next 0.5 s steps to
  // 1.1 s, past the renewed end at about 1.0 s.
  t.StepSeconds(0.6);
  ASSERT_TRUE(renewer->renewed);
  EXPECT_EQ(removed, 0) << "renewed before the frame's end: not removed";
  EXPECT_EQ(user->timedEffects().size(), 1u);
  t.StepSeconds(0.5);
  EXPECT_EQ(removed, 1) << "the renewed time runs out in its turn";
}

// A gun that counts its hits.
class CountingGun final : public nalo::ShootRaycast {
 public:
  static constexpr std::string_view TypeName = "CountingGun";
  int hits = 0;
  double hitAt = -1;

 protected:
  void OnRaycastHit(const engine::RaycastHit&) override {
    ++hits;
    hitAt = engine::Time::time();
  }
};

TEST(ShootRaycast, ItHitsWhatIsInRangeAndARangeOfZeroNeverHits) {
  testing_support::TestEngine t;
  // The scene names this type in its JSON, so it has to be registered before the scene loads.
  t.Engine().types().AddComponent<CountingGun>();
  ASSERT_NE(t.LoadSceneJson(R"({"objects": [
    {"id": "gun", "components": [{"type": "CountingGun", "fields": {"directionSource": {"ref": "gun"}, "shootingSource": {"ref": "gun"}, "range": 10}}]},
    {"id": "wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "fields": {"size": [4, 4, 0.5]}}]}
  ]})"),
            nullptr);
  t.Step(2);
  auto* gun = t.World().FindFirst<CountingGun>();
  // The wall is centred at z = 5 and is 0.5 deep, so its near face is at 4.75: within a range of
  // 10 but beyond the range of 4 tried next.
  gun->Execute();
  EXPECT_EQ(gun->hits, 1);
  gun->range = 4.f;
  gun->Execute();
  EXPECT_EQ(gun->hits, 1) << "out of range";
  gun->range = 0.f;
  // Places the gun inside the wall's box, which spans z 4.75 to 5.25, so distance cannot be what
  // keeps a range of 0 from hitting.
  gun->transform().SetPosition({0, 0, 4.9f});
  t.Step();
  gun->Execute();
  EXPECT_EQ(gun->hits, 1) << "a range of 0 never hits";
}

TEST(ShootRaycastSequence, TheShotComesThePreDelayAfterTheShootPoseAndTheSequenceEndsOnce) {
  testing_support::TestEngine t;
  t.Engine().types().AddComponent<CountingGun>();
  ASSERT_NE(t.LoadSceneJson(R"({"objects": [
    {"id": "gun", "components": [
      {"type": "Animator", "fields": {"controller": "animations/runner/RunnerAnimator.asset.json"}},
      {"type": "CountingGun", "fields": {"directionSource": {"ref": "gun"}, "shootingSource": {"ref": "gun"}, "range": 10}},
      {"type": "ShootRaycastSequence", "fields": {"animator": {"ref": "gun"}, "shootRaycast": {"ref": "gun"}, "preShootAnimDelay": 0.2, "postShootAnimDelay": 0.3}}]},
    {"id": "wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "fields": {"size": [4, 4, 0.5]}}]}
  ]})"),
            nullptr);
  auto* gun = t.World().FindFirst<CountingGun>();
  auto* animator = t.World().FindFirst<engine::Animator>();
  auto* sequence = t.World().FindFirst<nalo::ShootRaycastSequence>();
  // Stays negative until the Shoot flag is first seen, so later frames do not overwrite the time.
  double poseAt = -1;
  // 120 frames are about 2 s, far more than the two delays of 0.2 and 0.3 s, which leaves room for
  // a second shot to show itself.
  for (int frame = 0; frame < 120; ++frame) {
    t.Step();
    if (poseAt < 0 && animator->GetBool("Shoot")) poseAt = engine::Time::time();
  }
  ASSERT_GE(poseAt, 0);
  ASSERT_EQ(gun->hits, 1) << "one shot in the component's life";
  // Besides the 0.2 s delay, handing over between steps costs frames; the check accepts from half
  // a frame to three and a half frames on top.
  EXPECT_NEAR(gun->hitAt - poseAt, 0.2 + 2.0 / 60, 1.5 / 60);
  // The sequence has switched itself off at its end, which is why no second shot follows.
  EXPECT_FALSE(sequence->enabled());
  EXPECT_TRUE(animator->GetBool("Shoot")) << "the last step applies the same record: still on";
}

}  // namespace
