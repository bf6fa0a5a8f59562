// Completing and killing tweens by id, by target and all, as the game's callers use them, and
// what happens when callbacks and destroyed targets get in the way.

#include "TweenFixture.h"

#include "engine/scene/World.h"

namespace tween_test {
namespace {

using engine::Color;
using engine::Ease;
using engine::LogLevel;
using engine::LoopType;
using engine::Ref;
using engine::Tween;
using engine::Tweens;

// The shield's visible width: two chained "Blend" tweens per change; a new change first
// completes the running ones without their completion step.
class Shield : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "TweenTestShield";
  int blendValue = 0;

  // The second step is relative to where the first ends, so an undisturbed upgrade nets 100 - 80 =
  // 20 and a downgrade -60 + 40 = -20.
  void Upgrade() { Change(100, Ease::OutQuad, -80); }
  void Downgrade() { Change(-60, engine::DefaultEase(), 40); }

 private:
  // end is an absolute value, not an offset. The lambdas use this, and SetTarget ties the tween to
  // the component so that it does not run on after the component is destroyed.
  Tween To(int end, Ease ease) {
    return Tweens::To<int>([this] { return blendValue; }, [this](int v) { blendValue = v; }, end, 0.2f)
        .SetEase(ease)
        .SetId("Blend")
        .SetTarget(*this);
  }
  void Change(int first, Ease ease, int second) {
    // Has to come first: it moves blendValue to the end of the running tween, and the next line
    // adds to that value. Callbacks are left out, as otherwise the old settle step would start
    // alongside the new change.
    Tweens::Complete("Blend");
    // The settle's end is worked out when the callback runs, from the value reached by then.
    To(blendValue + first, ease).OnComplete([this, second] { To(blendValue + second, Ease::InQuad); });
  }
};

TEST_F(TweenTest, CompletingTheBlendTweensSkipsTheirCompletionStep) {
  struct Step {
    char change;      // 'u' upgrade, 'd' downgrade
    double thenWait;  // seconds
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int settlesAt;
  };
  // Each tween lasts 0.2 s, so a wait of 0.125 interrupts the first half and 0.3125 the settle.
  // Two quick widenings jump to 100, rise to 200 and settle at 120. A widening then a narrowing
  // goes 100, 40, 80. Interrupting the settle first completes it at 20, so the next widening ends
  // at 40.
  const Case cases[] = {
      {"one widening overshoots and settles 20 up", {{'u', 1}}, 20},
      {"one narrowing undershoots and settles 20 down", {{'d', 1}}, -20},
      {"a widening during the first half keeps the earlier overshoot", {{'u', 0.125}, {'u', 1}}, 120},
      {"a narrowing during a widening's first half starts from its overshoot", {{'u', 0.125}, {'d', 1}}, 80},
      {"a change during the settle completes the settle", {{'u', 0.3125}, {'u', 1}}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new component per case starts again from blendValue 0; it is destroyed at the end of the
    // loop body.
    Shield& shield = *object.AddComponent<Shield>();
    for (const Step& s : c.steps) {
      s.change == 'u' ? shield.Upgrade() : shield.Downgrade();
      Seconds(s.thenWait);
    }
    EXPECT_EQ(shield.blendValue, c.settlesAt);
    EXPECT_FALSE(Tweens::IsTweening("Blend"));
    t.World().DestroyImmediate(shield);
  }
}

TEST_F(TweenTest, CompletingWithCallbacksRunsTheCompletionStep) {
  Shield& shield = *object.AddComponent<Shield>();
  shield.Upgrade();
  Frames(1);
  // The count is 1 because the settle tween does not exist until the callback creates it during
  // this call.
  EXPECT_EQ(Tweens::Complete("Blend", true), 1);
  EXPECT_EQ(shield.blendValue, 100);
  // The settle tween made by the completion step is not part of that call: it runs.
  EXPECT_TRUE(Tweens::IsTweening("Blend"));
  Seconds(1);
  EXPECT_EQ(shield.blendValue, 20);
}

TEST_F(TweenTest, CompletingTheMoveTweensDropsAllBlocksButTheLastAtOnce) {
  std::vector<engine::Transform*> blocks;
  for (int i = 0; i < 3; ++i) blocks.push_back(&t.World().CreateObject("Block").transform());
  auto moveBlocks = [&] {
    for (engine::Transform* block : blocks) {
      // Completes the tween made for the previous block, since they share one id. So in a round
      // each block but the last snaps to its end, and the last is left sliding.
      Tweens::Complete("Move");
      Tweens::LocalMoveY(*block, block->localPosition().y - 1.75f, 0.25f).SetId("Move");
    }
  };
  moveBlocks();
  EXPECT_FLOAT_EQ(blocks[0]->localPosition().y, -1.75f);
  EXPECT_FLOAT_EQ(blocks[1]->localPosition().y, -1.75f);
  EXPECT_FLOAT_EQ(blocks[2]->localPosition().y, 0);
  // Half of the 0.25 s slide, so the last block is still on its way when the next round begins.
  Frames(2);
  EXPECT_GT(blocks[2]->localPosition().y, -1.75f);
  moveBlocks();  // a further ball first completes the last block's slide
  EXPECT_FLOAT_EQ(blocks[2]->localPosition().y, -1.75f);
  EXPECT_FLOAT_EQ(blocks[0]->localPosition().y, -3.5f);
  // The third round makes 3 * -1.75 = -5.25 for each block; interrupted slides lose no distance
  // because they are completed before the next end is computed.
  moveBlocks();
  Seconds(1);
  for (engine::Transform* block : blocks) EXPECT_FLOAT_EQ(block->localPosition().y, -5.25f);
}

TEST_F(TweenTest, CompletingByTargetSnapsAThereAndBackFeedbackToItsStart) {
  // The refused button: red flash and pulse, twice there and back, with the button as target.
  engine::Transform& button = object.transform();
  auto feedback = [&] {
    // Brings the scale back to rest before it is read below. Without this, a second call in
    // mid-pulse would multiply an already enlarged scale by 1.2 and the button would end up too
    // big.
    Tweens::CompleteTarget(holder);
    Tweens::To<Color>([this] { return holder.color; }, [this](Color c) { holder.color = c; }, Color::Red(), 0.125f)
        .SetLoops(2, LoopType::Yoyo)
        .SetTarget(holder);
    Tweens::Scale(button, 1.2f * button.localScale(), 0.125f).SetLoops(2, LoopType::Yoyo).SetTarget(holder);
  };
  feedback();
  Frames(1);
  EXPECT_NE(holder.color, Color::White());
  EXPECT_GT(button.localScale().x, 1);
  EXPECT_TRUE(Tweens::IsTweening(holder));
  feedback();
  Frames(1);
  // Counts the colour and the scale tween, which share the holder as target. Both have two yoyo
  // passes, so their end is where they began: white and scale 1.
  EXPECT_EQ(Tweens::CompleteTarget(holder), 2);
  EXPECT_EQ(holder.color, Color::White());
  EXPECT_EQ(button.localScale(), glm::vec3(1));
  EXPECT_FALSE(Tweens::IsTweening(holder));
}

TEST_F(TweenTest, KillingStopsWhereTheTweenStandsUnlessAskedToComplete) {
  int completed = 0;
  FloatTo(1, 0.5f).SetEase(Ease::Linear).SetId(7).OnComplete([&] { ++completed; });
  Frames(2);
  EXPECT_TRUE(Tweens::IsTweening(7));
  // Number and string ids are separate: 7 does not match "7".
  EXPECT_FALSE(Tweens::IsTweening("7"));
  EXPECT_EQ(Tweens::Kill(7), 1);
  // Two frames are 0.125 s of 0.5 s, a quarter of the way; a plain Kill leaves the value there.
  EXPECT_FLOAT_EQ(holder.value, 0.25f);
  Frames(8);
  EXPECT_FLOAT_EQ(holder.value, 0.25f);
  EXPECT_EQ(completed, 0);

  FloatTo(2, 0.5f).SetId("Fade").OnComplete([&] { ++completed; });
  Frames(1);
  // The second argument makes Kill finish the tween first, so the value lands on 2 and the
  // callback runs.
  EXPECT_EQ(Tweens::Kill("Fade", true), 1);
  EXPECT_FLOAT_EQ(holder.value, 2);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillAllAndKillByTargetLeaveOtherTweensAlone) {
  engine::GameObject& other = t.World().CreateObject("Other");
  Tweens::Move(object.transform(), {1, 0, 0}, 1);
  Tween others = Tweens::Move(other.transform(), {1, 0, 0}, 1);
  FloatTo(1, 1).SetId("Value");
  EXPECT_EQ(Tweens::KillTarget(object.transform()), 1);
  EXPECT_TRUE(others.isActive());
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Frames(4);
  // The tweens were killed before a frame ran, so the object must still be where it was created.
  EXPECT_EQ(other.transform().position(), glm::vec3(0));
}

TEST_F(TweenTest, ATweenNeverTouchesADestroyedTarget) {
  int completed = 0;
  engine::GameObject& doomed = t.World().CreateObject("Doomed");
  // Taken while the transform exists, so it can be handed to KillTarget after the object is gone.
  const Ref<engine::Transform> ref(doomed.transform());
  Tween move = Tweens::Move(doomed.transform(), {0, 5, 0}, 0.5f).OnComplete([&] { ++completed; });
  int writes = 0;
  auto& component = *doomed.AddComponent<Holder>();
  // Its target is a component rather than the transform, to cover a target that goes away along
  // with its object.
  Tweens::To<float>([] { return 0.f; }, [&](float) { ++writes; }, 1, 0.5f).SetTarget(component).SetId("Doomed");
  Frames(1);
  const int writesBefore = writes;
  t.World().Destroy(doomed);  // gone at the end of this frame
  // Ten frames are 0.625 s, longer than both tweens, so a surviving one would have completed by
  // now.
  Frames(10);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(writes, writesBefore + 1);  // the frame of the Destroy call still ran it
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(Tweens::IsTweening("Doomed"));
  // Killing what is already gone is silent.
  move.Kill();
  EXPECT_EQ(Tweens::KillTarget(ref), 0);
  EXPECT_EQ(t.Log().Count(LogLevel::Warning) + t.Log().Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, KillingOrCompletingTheTweensOfAJustDestroyedTargetIsSilent) {
  engine::GameObject& doomed = t.World().CreateObject("Doomed");
  const Ref<engine::Transform> ref(doomed.transform());
  int writes = 0, completed = 0;
  Tween move = Tweens::Move(doomed.transform(), {0, 5, 0}, 0.5f).SetId("Gone").OnComplete([&] { ++completed; });
  Tweens::To<float>([] { return 0.f; }, [&](float) { ++writes; }, 1, 0.5f).SetTarget(doomed).SetId("Gone");
  // Unlike Destroy, this takes effect at once, and no frame passes before the calls below. They
  // meet tweens whose targets have only just gone.
  t.World().DestroyImmediate(doomed);
  EXPECT_EQ(Tweens::Complete("Gone", true), 0);  // nothing is written, no callback runs
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens::KillTarget(ref), 0);
  move.Kill();
  Frames(2);
  EXPECT_EQ(t.Log().Count(LogLevel::Warning) + t.Log().Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, ATweenCompletedInsideAnotherTweensCallbackCompletesOnce) {
  int firstDone = 0, secondDone = 0;
  float second = 0;
  // Finishes on the second frame, while the other tween still has most of its second to run. That
  // one is completed from inside the update and must not fire its callback again in later frames.
  FloatTo(1, 0.125f).OnComplete([&] {
    ++firstDone;
    Tweens::Complete("Second", true);
  });
  Tweens::To<float>([&] { return second; }, [&](float v) { second = v; }, 3, 1).SetId("Second").OnComplete([&] {
    ++secondDone;
  });
  Frames(4);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);
  EXPECT_FLOAT_EQ(second, 3);
}

TEST_F(TweenTest, KillingEverythingFromACallbackStopsTheRestOfTheFrame) {
  int completed = 0;
  float a = 0, b = 0;
  // Lasts one frame, so its callback runs in the middle of the first update. It is created first
  // and takes its turn first; the two tweens below have not been stepped when they are killed. The
  // last one would otherwise complete in this same frame.
  FloatTo(1, 0.0625f).OnComplete([] { Tweens::KillAll(); });
  Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
  });
  Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 0.0625f).OnComplete([&] { ++completed; });
  Frames(3);
  EXPECT_EQ(a, 0);  // killed before its turn in that frame
  EXPECT_EQ(b, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenMayCompleteOrKillItselfFromItsOwnCallbacks) {
  int completed = 0;
  // The update callback completes the tween that is being updated. The value must go straight to
  // 4, and the completion callback must run once, not again when the update carries on.
  FloatTo(4, 1).SetId("Self").OnUpdate([] { Tweens::Complete("Self", true); }).OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_FLOAT_EQ(holder.value, 4);
  EXPECT_EQ(completed, 1);

  float other = 0;
  // Declared ahead of the assignment so the lambda can refer to it. OnStart runs during a later
  // frame, when the handle has been assigned.
  Tween suicidal;
  suicidal = Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1).OnStart([&] {
    suicidal.Kill();
  });
  Frames(2);
  // Killing in OnStart comes before the first write, so the value has not moved.
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(suicidal.isActive());
}

TEST_F(TweenTest, ControlOperationsActOnlyOnTweensThatMatch) {
  FloatTo(1, 1).SetId("A");
  FloatTo(1, 1).SetId(1);
  FloatTo(1, 1);
  EXPECT_EQ(Tweens::Kill("B"), 0);
  EXPECT_EQ(Tweens::Complete(2), 0);
  EXPECT_EQ(Tweens::Kill(1), 1);
  // Finds the tween with the string id and the one with no id; the one with id 1 was killed just
  // above and is not counted.
  EXPECT_EQ(Tweens::CompleteAll(), 2);
  EXPECT_FLOAT_EQ(holder.value, 1);
}

}  // namespace
}  // namespace tween_test
