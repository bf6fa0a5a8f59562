/*
 * Drives an Animator through small state machines and checks which state it is in, how far it has
 * run, what it writes to the scene and what it logs. The cannon tests write clips and a controller
 * as asset files and load them through a scene, while the transition tests build a two-state
 * controller in code. A test sets parameters or calls Play, lets the animator act with Update or
 * whole frames, and then reads the state info, the barrel's pose, the calls Gun recorded or the
 * log. Update(0) recurs because it lets pending transitions happen without moving time.
 */
#include "AnimationFixture.h"

#include "engine/data/AssetDatabase.h"
#include "engine/scene/World.h"

namespace animation_test {
namespace {

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::LogLevel;

// The cannon: idle until "Fire", then a looping fire animation that tips the barrel and calls
// FireInput once per pass; "Hide" is a one-shot state of 0.8 s.
class CannonAnimatorTest : public AnimationTest {
 protected:
  // The files go to disk before the scene is loaded, because the scene names the controller and
  // the controller names the clips. The pointers fetched at the end belong to the scene, so a test
  // that destroyed the cannon could not use them afterwards.
  CannonAnimatorTest() {
    Write("animations/Idle.asset.json", R"({"type": "AnimationClip", "fields": {"loop": true, "length": 1,
      "curves": [{"path": "Barrel", "property": "localPosition.y", "curve": [[0, 0], [1, 0]]}]}})");
    // With no length given, the clip lasts until its last key at 0.5 s. The linear curve falls by
    // 20 degrees in that time, so the expected pitch is easy to work out: 0.125 s gives -5 and
    // 0.25 s gives -10.
    Write("animations/Fire.asset.json", R"({"type": "AnimationClip", "fields": {"loop": true,
      "curves": [{"path": "Barrel", "property": "localEulerAngles.x",
                  "curve": {"keys": [[0, 0], [0.5, -20]], "interpolation": "Linear"}}],
      "events": [{"time": 0.25, "function": "FireInput"}]}})");
    // There are no curves or events to take a duration from, so the explicit length is what makes
    // this state last.
    Write("animations/Hide.asset.json", R"({"type": "AnimationClip", "fields": {"length": 0.8}})");
    // "Idle", "Fire" and "Run" each name both a trigger and a state. Fire is wired from Idle only,
    // and Hide has no transition leading to it, so tests reach it with Play. Speed starts at 1,
    // which leaves Fire at its clip's own pace until a test changes it. Run borrows Idle's 1 s
    // clip at speed 2 and so lasts 0.5 s.
    Write("animations/Cannon.asset.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "Idle", "type": "Trigger"}, {"name": "Fire", "type": "Trigger"},
                     {"name": "Run", "type": "Trigger"}, {"name": "Speed", "type": "Float", "defaultFloat": 1}],
      "defaultState": "Idle",
      "states": [{"name": "Idle", "clip": "animations/Idle.asset.json"},
                 {"name": "Fire", "clip": "animations/Fire.asset.json", "speedParameter": "Speed"},
                 {"name": "Run", "clip": "animations/Idle.asset.json", "speed": 2},
                 {"name": "Hide", "clip": "animations/Hide.asset.json"}],
      "transitions": [{"from": "Any State", "to": "Idle", "conditions": [{"parameter": "Idle"}]},
                      {"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Fire"}]},
                      {"from": "Any State", "to": "Run", "conditions": [{"parameter": "Run"}]}]}})");
    t.LoadSceneJson(R"({"objects": [{"id": "cannon", "components": [
        {"type": "Animator", "fields": {"controller": "animations/Cannon.asset.json"}}, {"type": "AnimTestGun"}],
        "children": [{"name": "Barrel"}]}]})");
    cannon = t.World().activeScene().FindObject("cannon");
    animator = cannon->GetComponent<Animator>();
    gun = cannon->GetComponent<Gun>();
    barrel = cannon->transform().Find("Barrel");
  }

  // Copies the name into a string of its own, so the result outlives the temporary state info.
  [[nodiscard]] std::string StateName() const { return std::string(animator->GetCurrentAnimatorStateInfo(0).name); }
  // A pitch of -5 reads back as 355. Taking 360 off anything above 180 restores the sign, so tests
  // can compare with the key values of the clip.
  [[nodiscard]] float BarrelPitch() const {
    const float x = barrel->localEulerAngles().x;  // 0..360
    return x > 180 ? x - 360 : x;
  }

  engine::GameObject* cannon = nullptr;
  Animator* animator = nullptr;
  Gun* gun = nullptr;
  engine::Transform* barrel = nullptr;
};

// SetTrigger only records the request, which is why the state is still Idle right after it. The
// following update evaluates the transitions, moves to Fire and clears the trigger.
TEST_F(CannonAnimatorTest, ATriggerTakesItsTransitionAtTheNextUpdate) {
  EXPECT_EQ(StateName(), "Idle");
  animator->SetTrigger("Fire");
  EXPECT_EQ(StateName(), "Idle");
  // A step of zero takes the transition but adds no time, so the new state is seen at exactly 0.
  animator->Update(0);
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Fire"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_FLOAT_EQ(info.normalizedTime, 0);
  EXPECT_FALSE(animator->GetBool("Fire"));  // the trigger was used up
  // "Any State" transitions can leave any state, also for one that is not wired from it.
  animator->SetTrigger("Run");
  animator->Update(0);
  EXPECT_EQ(StateName(), "Run");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);  // a 1 s clip at speed 2
}

// The frame that takes the trigger already moves Fire on by 1/16 s, so 0.25 s is reached in the
// fourth frame. A pass of 0.5 s is eight frames, which puts the later calls at 4 + 8 = 12 and 12 +
// 8 = 20.
TEST_F(CannonAnimatorTest, TheLoopingFireAnimationCallsItsEventOncePerPassAtTheRightFrame) {
  Frames(2);
  const int64_t start = engine::Time::frameCount();
  animator->SetTrigger("Fire");
  Frames(24);  // 1.5 s: three passes of 0.5 s with the event at 0.25 s of each
  ASSERT_EQ(gun->fired.size(), 3u);
  EXPECT_EQ(gun->fired[0] - start, 4);
  EXPECT_EQ(gun->fired[1] - start, 12);
  EXPECT_EQ(gun->fired[2] - start, 20);
}

TEST_F(CannonAnimatorTest, TheClipWritesItsPoseAndADisabledAnimatorFreezesIt) {
  animator->SetTrigger("Fire");
  Frames(2);  // 0.125 s into Fire
  EXPECT_NEAR(BarrelPitch(), -5, 1e-3f);
  animator->SetEnabled(false);  // the cannon's animations stop at the end line
  // One second is two whole passes of Fire, so a running animator would be back at -5 as well. The
  // empty list of calls and the pitch after enabling again are what show that it stood still.
  Frames(16);
  EXPECT_NEAR(BarrelPitch(), -5, 1e-3f);
  EXPECT_TRUE(gun->fired.empty());
  animator->SetEnabled(true);
  // The state resumes at 0.125 s rather than starting over. Two more frames bring it to 0.25 s,
  // where the pitch is -10 and the event is due in that very frame.
  Frames(2);
  EXPECT_NEAR(BarrelPitch(), -10, 1e-3f);
  EXPECT_EQ(gun->fired.size(), 1u);
}

TEST_F(CannonAnimatorTest, ASpeedParameterAndTheAnimatorSpeedScaleTheState) {
  // Sets by hash and reads by name, so both ways must lead to the same parameter.
  animator->SetFloat(Animator::StringToHash("Speed"), 2);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
  animator->SetTrigger("Fire");
  animator->Update(0);
  // The reported length includes the speed of the state: 0.5 s of clip at speed 2 takes 0.25 s.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f);
  animator->speed = 0.5f;
  // The two speeds multiply to 1, so the clip moves by 0.25 s, half of its 0.5 s.
  Frames(4);  // 0.25 s at 2 x 0.5
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(CannonAnimatorTest, PlayingAStateAndUpdatingByZeroReportsItsLength) {
  // A hide that must take 0.5 s: play from the start, update by zero, fit the speed.
  animator->Play("Hide", 0, 0);
  animator->Update(0);
  engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  ASSERT_TRUE(info.IsName("Hide"));
  EXPECT_FLOAT_EQ(info.length, 0.8f);
  // 0.8 / 0.5 gives a speed of 1.6, and eight frames of 1/16 s then cover 0.5 x 1.6 = 0.8 s, the
  // whole clip. 1.6 is not exact in binary, hence the tolerance in the check below.
  animator->speed = info.length / 0.5f;
  Frames(8);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1, 1e-5f);
  // An immediate one: from normalised time 1.
  animator->Play("Idle", 0, 1);
  animator->Update(0);
  info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  // Idle loops, yet a start at 1 is reported as 1 and not wrapped to 0. The length stays 1
  // although the animator's speed is still 1.6, so that speed is not part of the reported length.
  EXPECT_FLOAT_EQ(info.normalizedTime, 1);
  EXPECT_FLOAT_EQ(info.length, 1);
}

TEST_F(CannonAnimatorTest, UnknownNamesAreLoggedAndIgnored) {
  animator->Play("Nope");
  animator->Play("Idle", 3);
  // The same misspelt name is used twice on purpose: the count further down expects a single
  // warning for it.
  animator->SetTrigger("Fier");
  animator->SetTrigger("Fier");
  animator->SetInteger("Fire", 1);  // a trigger is not an integer
  Frames(2);
  EXPECT_EQ(StateName(), "Idle");
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "no state 'Nope'"));
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "layer 3 does not exist"));
  int fier = 0;
  // Counts the lines that mention SetTrigger, so the warning about SetInteger does not add to the
  // sum.
  for (const auto& line : t.Log().lines()) fier += line.text.find("SetTrigger") != std::string::npos ? 1 : 0;
  EXPECT_EQ(fier, 1);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "of another type"));
}

TEST_F(CannonAnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  // The time scale is shared by the whole process. The destructor of AnimationTest sets it back to
  // 1, so the pause does not reach the next test.
  engine::Time::SetTimeScale(0);
  animator->SetTrigger("Fire");
  Frames(8);
  EXPECT_TRUE(gun->fired.empty());
  EXPECT_EQ(StateName(), "Fire");  // the transition still happens; time stands still
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  // Eight unscaled frames make 0.5 s, one pass of Fire, and so one call at 0.25 s.
  Frames(8);
  EXPECT_EQ(gun->fired.size(), 1u);
}

// Conditions, on a controller built in code: A -> B when the condition holds.
class TransitionTest : public AnimationTest {
 protected:
  // Builds a fresh controller and object for every call, so cases do not influence each other.
  // Resolve comes after the lists are filled, because it works on the names in them. No default
  // state is given, and the tests rely on the animator starting in A, the first one listed. The
  // exit time is always filled in but counts only when hasExitTime is set.
  Animator& Make(AnimatorParameterType type, AnimatorConditionMode mode, float threshold, bool exitTime = false) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"P", type}};
    controller->states = {{"A"}, {"B"}};
    engine::AnimatorTransition t{"A", "B"};
    t.conditions = {{"P", mode, threshold}};
    t.hasExitTime = exitTime;
    t.exitTime = 0.5f;
    controller->transitions = {t};
    controller->Resolve();
    // The local transition named t hides the fixture's engine, so the engine is reached through
    // this.
    Animator& a = *this->t.World().CreateObject("Animated").AddComponent<Animator>();
    a.controller = controller;
    return a;
  }
  // Not a plain query: the update may take the transition, and use up a trigger, before the state
  // is read.
  static bool InB(Animator& a) {
    a.Update(0);
    return a.GetCurrentAnimatorStateInfo(0).IsName("B");
  }
};

TEST_F(TransitionTest, ConditionsOnEachKindOfParameter) {
  using P = AnimatorParameterType;
  using M = AnimatorConditionMode;
  // One float carries the value for every kind of parameter; the switch below turns it into a
  // bool, an int or a trigger call.
  struct Case {
    const char* name;
    P type;
    M mode;
    float threshold;
    float value;
    bool taken;
  };
  // Greater is strict, as the case with 0.5 against a threshold of 0.5 shows. If and IfNot look at
  // the parameter alone, so their threshold of 0 has no meaning.
  const Case cases[] = {
      {"bool If, set", P::Bool, M::If, 0, 1, true},        {"bool If, clear", P::Bool, M::If, 0, 0, false},
      {"bool IfNot, clear", P::Bool, M::IfNot, 0, 0, true}, {"float Greater", P::Float, M::Greater, 0.5f, 0.6f, true},
      {"float not Greater", P::Float, M::Greater, 0.5f, 0.5f, false}, {"float Less", P::Float, M::Less, 0.5f, 0.1f, true},
      {"int Equals", P::Int, M::Equals, 3, 3, true},        {"int not Equals", P::Int, M::Equals, 3, 4, false},
      {"int NotEqual", P::Int, M::NotEqual, 3, 4, true},    {"trigger", P::Trigger, M::If, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator& a = Make(c.type, c.mode, c.threshold);
    // Each parameter is set through the call for its own type, since a call for another type is
    // refused with a warning and the case would test nothing.
    switch (c.type) {
      case P::Bool: a.SetBool("P", c.value != 0); break;
      case P::Trigger: a.SetTrigger("P"); break;
      case P::Float: a.SetFloat("P", c.value); break;
      case P::Int: a.SetInteger("P", static_cast<int>(c.value)); break;
    }
    EXPECT_EQ(InB(a), c.taken);
  }
}

// The condition holds from the start, so only the exit time of 0.5 keeps A in place. Two steps of
// 0.25 s bring its 1 s state to 0.5, and reaching the exit time exactly is enough.
TEST_F(TransitionTest, AnExitTimeHoldsTheTransitionBackUntilItPasses) {
  Animator& a = Make(AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, true);
  a.SetBool("P", true);
  a.Update(0.25f);  // A's clip-less state lasts 1 s
  EXPECT_FALSE(InB(a));
  a.Update(0.25f);
  EXPECT_TRUE(InB(a));
}

// A controller with bad references still loads. Each of its three transitions has one fault: an
// unknown target state, an unknown parameter, and neither condition nor exit time. The log gives
// the index of each, and none of them ends up among the resolved transitions.
TEST_F(AnimationTest, AControllerFileWithBrokenNamesIsLoggedWithItsPlace) {
  Write("animations/Broken.asset.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "states": [{"name": "A"}],
      "transitions": [{"from": "A", "to": "Nope", "conditions": [{"parameter": "Go"}]},
                      {"from": "A", "to": "A", "conditions": [{"parameter": "Went"}]},
                      {"from": "A", "to": "A"}]}})");
  std::string error;
  auto controller = t.Engine().assets().Load<AnimatorController>("animations/Broken.asset.json", error);
  ASSERT_TRUE(controller) << error;
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "animations/Broken.asset.json: transitions[0].to: no state 'Nope'"));
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "transitions[1].conditions[0].parameter: no parameter 'Went'"));
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "transitions[2]: a transition needs conditions or an exit time"));
  EXPECT_TRUE(controller->resolvedTransitions().empty());
}

}  // namespace
}  // namespace animation_test
