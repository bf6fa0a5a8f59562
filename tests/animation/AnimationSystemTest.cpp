/*
 * Tests the pooled job system with three small jobs: one switches an object on or off, one fades a
 * float and one calls back. A test takes a job from AnimationSystem<Job>::NewAnimation, fills in
 * its fields, and steps the test engine so that the published AnimationModule runs it. Execute
 * returns true to keep running and false when done; IsValid and CheckAnimatedObject let the system
 * drop or find jobs by object.
 */
#include "animation/AnimationSystem.h"

#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::GameObject;
using engine::Ref;
using nalo::AnimationModule;
using nalo::AnimationSystem;
using nalo::IAnimationJob;
using testing_support::TestEngine;

// Sets an object's active state once its delay has run out.
struct DelayedActivation final : IAnimationJob {
  Ref<GameObject> target;
  float remaining = 0;
  bool activate = true;

  // Sets every field, because a job may come back from the pool and Clear resets only the target.
  void Initialize(GameObject& object, float delay, bool active) {
    target.Reset(&object);
    remaining = delay;
    activate = active;
  }
  bool Execute(float dt) override {
    if (!target) return false;
    remaining -= dt;
    // Reaching exactly 0 counts as run out, so a delay of 0 finishes on the first run.
    if (remaining > 0) return true;
    target->SetActive(activate);
    return false;
  }
  bool CheckAnimatedObject(const engine::Object* o) const override { return target.Get() == o; }
  bool IsValid() const override { return static_cast<bool>(target); }
  void Clear() override { target.Reset(); }
};

// Moves a value to its target over a duration; the object it belongs to decides validity.
struct Fade final : IAnimationJob {
  Ref<GameObject> owner;
  float* value = nullptr;
  float from = 0, to = 1, duration = 1, elapsed = 0;

  bool Execute(float dt) override {
    elapsed += dt;
    // The cap makes the last write land on the target however far the frame overshoots: an elapsed
    // time of 1.17 over a duration of 1 gives k = 1, which also ends the job.
    const float k = std::min(1.f, elapsed / duration);
    *value = from + (to - from) * k;
    return k < 1.f;
  }
  bool CheckAnimatedObject(const engine::Object* o) const override { return owner.Get() == o; }
  bool IsValid() const override { return static_cast<bool>(owner); }
  void Clear() override {
    owner.Reset();
    value = nullptr;
  }
};

// Calls back once its delay has run out; it animates no object and is always valid, like a
// delayed show of a UI element.
struct DelayedCall final : IAnimationJob {
  std::function<void()> call;
  float remaining = 0;

  bool Execute(float dt) override {
    remaining -= dt;
    if (remaining > 0) return true;
    if (call) call();
    return false;
  }
  bool CheckAnimatedObject(const engine::Object*) const override { return false; }
  bool IsValid() const override { return true; }
  void Clear() override { call = nullptr; }
};

// Publishes a module on an object that outlives scene loads, since one test loads two scenes and
// needs the same module afterwards.
class AnimationSystemTest : public ::testing::Test {
 protected:
  AnimationSystemTest() {
    GameObject& holder = t.World().CreateObject("Animation");
    t.World().KeepAcrossSceneLoads(holder);
    module = holder.AddComponent<AnimationModule>();
    AnimationModule::Publish(module);
    target = &t.World().CreateObject("Target");
  }
  // Runs before the members are destroyed, so the module is withdrawn while the engine and its
  // world still exist.
  ~AnimationSystemTest() override { AnimationModule::Publish(nullptr); }

  // Starts a job that switches the object off after the delay; the reference lets a test recognise
  // the same job later.
  DelayedActivation& Deactivate(GameObject& object, float delay) {
    DelayedActivation& job = AnimationSystem<DelayedActivation>::NewAnimation();
    job.Initialize(object, delay, false);
    return job;
  }

  TestEngine t;
  AnimationModule* module = nullptr;
  GameObject* target = nullptr;
};

TEST_F(AnimationSystemTest, JobsRunInRealTimeAndNotInAFrameWithoutTime) {
  float value = 0;
  Fade& fade = AnimationSystem<Fade>::NewAnimation();
  fade.owner.Reset(target);
  fade.value = &value;
  // Sets all the numbers, since a pooled fade keeps those of its last use.
  fade.from = 0, fade.to = 1, fade.duration = 1, fade.elapsed = 0;

  t.Step(1, 0.0);
  EXPECT_EQ(value, 0.f);
  // With the time scale at 0, only real time can still move the fade.
  engine::Time::SetTimeScale(0.f);
  t.Step(30);  // half a second of real time
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  // 30 + 40 frames at 60 a second are about 1.17 seconds, past the duration of 1, so the value is
  // exactly 1 and the job is gone.
  t.Step(40);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(AnimationSystem<Fade>::Shared()->RunningCount(), 0);
}

TEST_F(AnimationSystemTest, AJobFinishedOnItsFirstRunIsPooledThatFrameAndUsedAgain) {
  DelayedActivation& first = Deactivate(*target, 0.f);
  auto* system = AnimationSystem<DelayedActivation>::Shared();
  // Read after the job was taken, so the job's return shows as one more, whatever the pool held
  // before.
  const int pooled = system->PooledCount();
  t.Step();
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(system->RunningCount(), 0);
  EXPECT_EQ(system->PooledCount(), pooled + 1);
  EXPECT_FALSE(first.target);  // cleared when pooled
  // The same address shows that the pooled job was handed out again instead of a new one.
  EXPECT_EQ(&Deactivate(*target, 1.f), &first);
}

TEST_F(AnimationSystemTest, StopAnimationEndsEveryJobOfTheObjectCompletingTheValidOnes) {
  GameObject& other = t.World().CreateObject("Other");
  // Two delays and a fade on the target plus one delay on the other object: stopping the target
  // must leave a count of 1, which a stop that ended only the first match would not.
  Deactivate(*target, 5.f);
  float value = 0;
  Fade& fade = AnimationSystem<Fade>::NewAnimation();
  fade.owner.Reset(target);
  fade.value = &value;
  fade.from = 0, fade.to = 0.8f, fade.duration = 2, fade.elapsed = 0;
  Deactivate(*target, 3.f);
  Deactivate(other, 5.f);

  AnimationSystem<DelayedActivation>::StopAnimation(target);
  AnimationSystem<Fade>::StopAnimation(target);
  EXPECT_EQ(AnimationSystem<DelayedActivation>::Shared()->RunningCount(), 1);  // the other object's
  EXPECT_FALSE(target->activeSelf());  // the delays ran out at once
  EXPECT_EQ(value, 0.8f);             // the fade landed on its target

  AnimationSystem<DelayedActivation>::StopAnimation(&other, false);
  EXPECT_TRUE(other.activeSelf());  // not completed
  EXPECT_EQ(AnimationSystem<DelayedActivation>::Shared()->RunningCount(), 0);
}

TEST_F(AnimationSystemTest, ASceneChangeKeepsAPendingShowAndALevelCloseCarriesItOut) {
  t.LoadSceneJson(R"({"objects": [{"name": "Level object"}]})", "Level");
  GameObject* levelObject = t.World().activeScene().FindObject("Level object");
  bool shown = false;
  DelayedCall& show = AnimationSystem<DelayedCall>::NewAnimation();
  show.call = [&] { shown = true; };
  show.remaining = 10.f;
  Deactivate(*levelObject, 10.f);

  // Loading the next scene removes the level object, which makes its job invalid. The pending call
  // has no object and reports itself valid at all times, so it stays.
  t.LoadSceneJson(R"({"objects": []})", "Next");
  EXPECT_EQ(AnimationSystem<DelayedActivation>::Shared()->RunningCount(), 0);  // its object went
  EXPECT_EQ(AnimationSystem<DelayedCall>::Shared()->RunningCount(), 1);
  t.Step();
  EXPECT_FALSE(shown);

  // Nearly all of the 10 seconds are still left, so the call can only come from Clear completing
  // the job.
  module->Clear();
  EXPECT_TRUE(shown);
  EXPECT_EQ(AnimationSystem<DelayedCall>::Shared()->RunningCount(), 0);
}

TEST_F(AnimationSystemTest, AJobStartedDuringAWalkWaitsForTheNextFrame) {
  int secondRuns = 0;
  DelayedCall& first = AnimationSystem<DelayedCall>::NewAnimation();
  first.remaining = 0.f;
  // The callback adds a job to the very system that is running it. With a delay of 0 the new job
  // would fire at once if the same walk reached it, so a count of 0 after the first step proves
  // that it waited.
  first.call = [&] {
    DelayedCall& second = AnimationSystem<DelayedCall>::NewAnimation();
    second.remaining = 0.f;
    second.call = [&] { ++secondRuns; };
  };
  t.Step();
  EXPECT_EQ(secondRuns, 0);
  t.Step();
  EXPECT_EQ(secondRuns, 1);
}

}  // namespace
