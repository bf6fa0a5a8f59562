/*
 * Fixes the moments at which a routine's body runs, waits, ends and gives back its frame, by
 * taking a world and a scheduler through frames by hand. Each Frame moves the clock, runs the
 * updates, then the resume pass, the late updates and last the pending destroys. The bodies note
 * what they do together with the frame number, so one journal shows both order and timing, while a
 * counter of live locals tells whether frames were freed. These globals outlive a test, so each
 * test starts by resetting those it reads.
 */
#include "engine/base/Log.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::FrameMoment;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::NextFrame;
using engine::RoutineHandle;
using engine::RoutineScheduler;
using engine::StagedRoutine;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::World;
using Journal = std::vector<std::string>;

// The moment of the frame the test is in; the scheduler under test reads it between passes.
FrameMoment stagedNow;
Journal stagedJournal;
int alive = 0;                // frames holding an Alive local
RoutineHandle selfHandle;     // for bodies that act on their own routine

// Entries read like "a0@0": the label, then the frame in which it was written.
void Note(const std::string& what) { stagedJournal.push_back(what + "@" + std::to_string(stagedNow.frame)); }

// Put in a body as a local, it counts the coroutine frames that hold it. Its destructor also runs
// when a suspended frame is destroyed, so the count falls for a routine that is stopped and never
// resumed. Copying is off because a copy would lower the count without having raised it.
struct Alive {
  Alive() { ++alive; }
  ~Alive() { --alive; }
  Alive(const Alive&) = delete;
  Alive& operator=(const Alive&) = delete;
};

class Owner : public Component {
 public:
  // The log lines about throwing bodies begin with this name, so the expected texts below depend
  // on it.
  static constexpr std::string_view TypeName = "RoutineOwner";
  std::function<void(Owner&)> onUpdate;

 protected:
  // Lets a test act from inside the update step, which comes before the resume pass of the same
  // frame.
  void OnUpdate() override {
    if (onUpdate) onUpdate(*this);
  }
};

// Notes first and waits after, so the first entry is written while the routine is being started.
// With a count of 0 it never waits and just writes its end. The label is taken by value because
// the frame outlives the caller's argument.
StagedRoutine Ticks(std::string label, int count) {
  for (int i = 0; i < count; ++i) {
    Note(label + std::to_string(i));
    co_await NextFrame();
  }
  Note(label + ".end");
}

// Waits first and notes after, so starting it writes nothing. It ends only when something else
// ends it.
StagedRoutine TicksForever(std::string label) {
  Alive guard;
  for (;;) {
    co_await NextFrame();
    Note(label);
  }
}

StagedRoutine After(std::string label, float seconds, bool realTime) {
  if (realTime) {
    co_await WaitRealSeconds(seconds);
  } else {
    co_await WaitSeconds(seconds);
  }
  Note(label);
}

StagedRoutine Awaits(RoutineHandle target, std::string label) {
  co_await target;
  Note(label);
}

StagedRoutine ThrowsAfterAFrame() {
  Alive guard;
  co_await NextFrame();
  throw std::runtime_error("boom");
}

StagedRoutine ThrowsAtOnce() {
  Alive guard;
  throw 42;
  // Never reached, but it makes this function a coroutine. Without it the exception would leave
  // the plain call, before there was any routine to start.
  co_return;
}

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    stagedNow = {};
    stagedJournal.clear();
    alive = 0;
    selfHandle = {};
  }

  Owner& MakeOwner(std::string name) { return *world.CreateObject(std::move(name)).AddComponent<Owner>(); }

  // One frame of the loop, by hand: per-frame updates, the resume pass, the end of the frame.
  void Frame(double gameSeconds = 0.1, double realSeconds = 0.1) {
    // The clock moves before anything else, so a wait begun in an update and the pass that follows
    // both read this frame's time.
    stagedNow.frame += 1;
    stagedNow.gameTime += gameSeconds;
    stagedNow.realTime += realSeconds;
    world.RunUpdate();
    scheduler.Resume(stagedNow.gameTime, stagedNow.realTime, stagedNow.frame);
    world.RunLateUpdate();
    world.FlushDestroyed();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // Declared before the world and the scheduler, so it is still there while they are torn down.
  // The scheduler is destroyed before the world.
  LogCapture log;
  World world;
  RoutineScheduler scheduler{[] { return stagedNow; }};
};

// --- Waits -------------------------------------------------------------------------------

TEST_F(Routines, AGameTimeWaitStandsStillAtTimeScaleZeroWhileARealTimeWaitRuns) {
  Owner& owner = MakeOwner("owner");
  owner.StartRoutine(After("game", 0.5f, false));
  owner.StartRoutine(After("real", 0.5f, true));

  for (int i = 0; i < 10; ++i) Frame(/*gameSeconds=*/0, /*realSeconds=*/0.1);
  // Five frames of 0.1 s end the real-time wait, while the game-time wait has gained nothing.
  EXPECT_EQ(stagedJournal, (Journal{"real@5"}));

  for (int i = 0; i < 5; ++i) Frame(0.1, 0.1);
  // Game time starts to move in frame 11, so its half second is full in frame 15.
  EXPECT_EQ(stagedJournal, (Journal{"real@5", "game@15"}));
  EXPECT_EQ(scheduler.runningCount(), 0);
}

TEST_F(Routines, ATimedWaitIsOverAtTheFirstPassThatReachesItAndShortWaitsAreFrameWaits) {
  struct Case {
    const char* what;
    bool realTime;
    float seconds;
    // A wait of 0.25 s is not over at 0.2 s but is at 0.3 s, hence 3. As a float, 0.3 is slightly
    // more than three steps of 0.1 added as doubles, so a plain comparison would take a fourth
    // frame.
    int frames;  // frames of 0.1 s after the start at which the body goes on
  };
  const Case cases[] = {
      {"a quarter second of game time", false, 0.25f, 3},
      {"three tenths, whatever the rounding of 0.1 + 0.1 + 0.1", false, 0.3f, 3},
      {"exactly one frame", false, 0.1f, 1},
      {"zero seconds", false, 0.f, 1},
      {"negative seconds", false, -1.f, 1},
      {"not a number", false, std::nanf(""), 1},
      {"a quarter second of real time", true, 0.25f, 3},
      {"zero real seconds", true, 0.f, 1},
  };
  Owner& owner = MakeOwner("owner");
  for (const Case& c : cases) {
    stagedJournal.clear();
    // Frame number and clock run on from case to case, so the expected frame is counted from here.
    const int64_t start = stagedNow.frame;
    owner.StartRoutine(After("done", c.seconds, c.realTime));
    // The limit of five frames makes a wait that never ends fail the check instead of hanging the
    // test.
    for (int i = 0; i < 5 && stagedJournal.empty(); ++i) Frame();
    EXPECT_EQ(stagedJournal, (Journal{"done@" + std::to_string(start + c.frames)})) << c.what;
  }
}

TEST_F(Routines, StartingRunsTheBodyAtOnceUpToItsFirstWaitThenOneStepPerFrame) {
  Owner& owner = MakeOwner("owner");
  RoutineHandle handle = owner.StartRoutine(Ticks("a", 2));
  // No pass has run yet, so this first entry comes from StartRoutine itself.
  EXPECT_EQ(stagedJournal, (Journal{"a0@0"}));
  EXPECT_TRUE(handle.isRunning());

  Frames(3);
  EXPECT_EQ(stagedJournal, (Journal{"a0@0", "a1@1", "a.end@2"}));
  EXPECT_FALSE(handle.isRunning());
  EXPECT_EQ(scheduler.runningCount(), 0);
}

TEST_F(Routines, AWaitBegunInAnUpdateCountsFromThatFrameAndNeverEndsInItsOwnPass) {
  Owner& owner = MakeOwner("owner");
  // The flag lives in the lambda and is kept between calls, so just the first update starts the
  // two routines.
  owner.onUpdate = [started = false](Owner& self) mutable {
    if (started) return;
    started = true;
    self.StartRoutine(Ticks("frame", 1));
    self.StartRoutine(After("tenth", 0.1f, false));
  };
  Frame();
  // The resume pass of frame 1 runs after this update and finds both routines already waiting. It
  // must leave them alone, since neither a new frame nor 0.1 s has come since they began.
  EXPECT_EQ(stagedJournal, (Journal{"frame0@1"}));
  Frame();
  EXPECT_EQ(stagedJournal, (Journal{"frame0@1", "frame.end@2", "tenth@2"}));
}

// --- Waiting for routines ----------------------------------------------------------------

TEST_F(Routines, AWaiterGoesOnAtThePassAfterTheRoutineItWaitsForEndsHoweverItEnds) {
  enum class Ending { Returns, Throws, IsStopped, LosesItsOwner };
  struct Case {
    const char* what;
    Ending ending;
  };
  const Case cases[] = {
      {"returns", Ending::Returns},
      {"throws", Ending::Throws},
      {"is stopped", Ending::IsStopped},
      {"loses its owner", Ending::LosesItsOwner},
  };
  // Shared by all cases and never destroyed, unlike the target's owner, which each case makes anew
  // because one case destroys it.
  Owner& waiterOwner = MakeOwner("waiter");
  for (const Case& c : cases) {
    stagedJournal.clear();
    Owner& targetOwner = MakeOwner("target");
    RoutineHandle target;
    if (c.ending == Ending::Returns) target = targetOwner.StartRoutine(Ticks("target", 1));
    if (c.ending == Ending::Throws) target = targetOwner.StartRoutine(ThrowsAfterAFrame());
    if (c.ending == Ending::IsStopped || c.ending == Ending::LosesItsOwner) {
      target = targetOwner.StartRoutine(TicksForever("target"));
    }
    const int64_t start = stagedNow.frame;
    waiterOwner.StartRoutine(Awaits(target, "waiter"));

    Frame();  // returning and throwing targets end in this pass
    if (c.ending == Ending::IsStopped) scheduler.Stop(target);
    if (c.ending == Ending::LosesItsOwner) world.DestroyImmediate(targetOwner.gameObject());
    EXPECT_FALSE(target.isRunning()) << c.what;
    Frame();
    // Targets end during frame start + 1, in its pass or just after it, so the waiter goes on in
    // frame start + 2. Only the waiter's entry is counted, because targets may write entries of
    // their own.
    EXPECT_EQ(std::ranges::count(stagedJournal, "waiter@" + std::to_string(start + 2)), 1) << c.what;
    EXPECT_EQ(scheduler.runningCount(), 0) << c.what;
  }
}

TEST_F(Routines, WaitingForARoutineThatIsNotRunningGoesStraightOn) {
  Owner& owner = MakeOwner("owner");
  // With a count of 0 the routine has ended by the time StartRoutine returns, so this handle is
  // already a finished one.
  RoutineHandle finished = owner.StartRoutine(Ticks("done", 0));
  owner.StartRoutine(Awaits(finished, "after finished"));
  owner.StartRoutine(Awaits(RoutineHandle{}, "after empty"));
  // All three entries carry frame 0: neither wait held its routine up until a pass.
  EXPECT_EQ(stagedJournal, (Journal{"done.end@0", "after finished@0", "after empty@0"}));
}

StagedRoutine AwaitsItself() {
  // The test stores the handle after StartRoutine returns, so the body has to wait a frame before
  // it can read its own handle.
  co_await NextFrame();
  co_await selfHandle;
  Note("went on");
}

TEST_F(Routines, ARoutineThatWaitsForItselfIsToldAndGoesOn) {
  Owner& owner = MakeOwner("owner");
  selfHandle = owner.StartRoutine(AwaitsItself());
  Frame();
  // Such a wait could never end. It is logged and skipped, and the body goes on within the same
  // pass.
  EXPECT_EQ(stagedJournal, (Journal{"went on@1"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "wait for itself"));
}

// Awaits a routine value, not a handle, so the child is started by the wait itself and belongs to
// it.
StagedRoutine Parent(bool nestedWaits) {
  Note("parent.begin");
  if (nestedWaits) {
    co_await Ticks("child", 1);
  } else {
    co_await Ticks("child", 0);
  }
  Note("parent.end");
}

TEST_F(Routines, AwaitingARoutineValueRunsItAtOnceOnTheSameOwnerAndWaitsForIt) {
  Owner& owner = MakeOwner("owner");
  owner.StartRoutine(Parent(true));
  EXPECT_EQ(stagedJournal, (Journal{"parent.begin@0", "child0@0"}));
  // Parent and child count as two running routines.
  EXPECT_EQ(scheduler.runningCount(), 2);
  Frames(2);
  // The child ends in the pass of frame 1 and the parent goes on one pass later, as with any
  // awaited routine.
  EXPECT_EQ(stagedJournal, (Journal{"parent.begin@0", "child0@0", "child.end@1", "parent.end@2"}));

  stagedJournal.clear();
  owner.StartRoutine(Parent(false));
  EXPECT_EQ(stagedJournal, (Journal{"parent.begin@2", "child.end@2", "parent.end@2"}))
      << "a nested routine that never waits is like a call";
}

StagedRoutine AwaitsForever() {
  Alive guard;
  co_await TicksForever("child");
}

TEST_F(Routines, StoppingARoutineStopsTheNestedRoutineItAwaitsButNotOnesItMerelyWaitsFor) {
  Owner& owner = MakeOwner("owner");
  RoutineHandle parent = owner.StartRoutine(AwaitsForever());
  RoutineHandle independent = owner.StartRoutine(TicksForever("independent"));
  RoutineHandle waiter = owner.StartRoutine(Awaits(independent, "waiter"));
  // Three guards are alive: the parent's, its nested child's and the independent routine's. The
  // waiter has none.
  EXPECT_EQ(alive, 3);

  scheduler.Stop(parent);
  scheduler.Stop(waiter);
  // Stopping the parent took its child along, while stopping the waiter left the routine it waited
  // for running.
  EXPECT_EQ(alive, 1);
  EXPECT_TRUE(independent.isRunning());
  EXPECT_EQ(scheduler.runningCount(), 1);
}

// --- Stopping ----------------------------------------------------------------------------

TEST_F(Routines, StopEndsOneRoutineAndFreesItsFrameAtOnce) {
  Owner& owner = MakeOwner("owner");
  RoutineHandle stopped = owner.StartRoutine(TicksForever("stopped"));
  owner.StartRoutine(TicksForever("kept"));
  owner.StopRoutine(stopped);
  // Checked before another frame runs, so the frame must have been freed by the stop itself and
  // not by a later pass.
  EXPECT_EQ(alive, 1);
  EXPECT_FALSE(stopped.isRunning());
  Frame();
  EXPECT_EQ(stagedJournal, (Journal{"kept@1"}));
  owner.StopRoutine(stopped);  // a second stop is harmless
  EXPECT_EQ(scheduler.runningCount(), 1);
}

TEST_F(Routines, StopAllEndsEveryRoutineOfOneOwnerOrEveryRoutine) {
  Owner& a = MakeOwner("a");
  Owner& b = MakeOwner("b");
  a.StartRoutine(TicksForever("a"));
  a.StartRoutine(TicksForever("a"));
  b.StartRoutine(TicksForever("b"));
  a.StopAllRoutines();
  // Both routines of the first owner are gone at once; the one left belongs to the other owner.
  EXPECT_EQ(alive, 1);
  Frame();
  EXPECT_EQ(stagedJournal, (Journal{"b@1"}));
  scheduler.StopAll();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(scheduler.runningCount(), 0);
}

StagedRoutine StopsItself(Owner* owner, bool stopAll) {
  Alive guard;
  co_await NextFrame();
  if (stopAll) {
    owner->StopAllRoutines();
  } else {
    owner->StopRoutine(selfHandle);
  }
  // The handle already reads ended although this body is still running. Its frame cannot be freed
  // under it, so that happens when it reaches the next wait.
  EXPECT_FALSE(selfHandle.isRunning());
  Note("runs on to its next wait");
  co_await NextFrame();
  Note("never");
}

TEST_F(Routines, ARoutineThatStopsItselfRunsOnToItsNextWaitAndEndsThere) {
  for (bool stopAll : {false, true}) {
    stagedJournal.clear();
    Owner& owner = MakeOwner("owner");
    selfHandle = owner.StartRoutine(StopsItself(&owner, stopAll));
    Frames(2);
    // The entry comes from the first of the two passes, hence one less than the current frame; the
    // second pass shows that the body was not resumed again.
    EXPECT_EQ(stagedJournal, (Journal{"runs on to its next wait@" + std::to_string(stagedNow.frame - 1)})) << stopAll;
    EXPECT_EQ(alive, 0) << stopAll;
  }
}

StagedRoutine Stops(Owner* owner, RoutineHandle target) {
  owner->StopRoutine(target);
  Note("stopped it");
  // The body has no wait, so this statement is what makes it a coroutine.
  co_return;
}

StagedRoutine StartsItsOwnStopper(Owner* owner) {
  Alive guard;
  co_await NextFrame();
  // The stopper runs at once, on top of this body, and stops a routine that is in the middle of
  // its own call. That is why its entry comes before this body's next one.
  owner->StartRoutine(Stops(owner, selfHandle));
  Note("starter runs on");
  co_await NextFrame();
  Note("never");
}

// Takes the address of the handle because the target is started after this routine; the value is
// read one frame later, when it has been set.
StagedRoutine StopsAfterAFrame(Owner* owner, const RoutineHandle* target) {
  co_await NextFrame();
  owner->StopRoutine(*target);
}

TEST_F(Routines, ABodyCanStopAnotherRoutineEvenTheOneThatStartedIt) {
  Owner& owner = MakeOwner("owner");
  selfHandle = owner.StartRoutine(StartsItsOwnStopper(&owner));
  static RoutineHandle victim;
  owner.StartRoutine(StopsAfterAFrame(&owner, &victim));
  // Started after its stopper and therefore resumed after it, so it is stopped in the very pass
  // that would have given it its first tick.
  victim = owner.StartRoutine(TicksForever("victim"));
  Frames(2);
  EXPECT_EQ(stagedJournal, (Journal{"stopped it@1", "starter runs on@1"})) << "the victim, later in order, never ticks";
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(scheduler.runningCount(), 0);
}

// --- Owners ------------------------------------------------------------------------------

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutinesWithoutResumingThemAndFreesTheirFrames) {
  Owner& doomed = MakeOwner("doomed");
  Owner& survivor = MakeOwner("survivor");
  RoutineHandle handle = doomed.StartRoutine(TicksForever("doomed"));
  doomed.StartRoutine(TicksForever("doomed"));
  survivor.StartRoutine(TicksForever("survivor"));
  world.Destroy(doomed.gameObject());
  world.FlushDestroyed();
  // No pass has run since the owner went, so the handle has to find this out without the
  // scheduler's help.
  EXPECT_FALSE(handle.isRunning()) << "a routine reads ended as soon as its owner is gone";

  Frame();
  EXPECT_EQ(stagedJournal, (Journal{"survivor@1"}));
  EXPECT_EQ(alive, 1) << "the doomed routines' frames are freed";
  EXPECT_EQ(scheduler.runningCount(), 1);
}

StagedRoutine DestroysItsOwner(Owner* owner, bool immediately) {
  Alive guard;
  co_await NextFrame();
  if (immediately) {
    // After this call the owner pointer may dangle, so the rest of the body touches nothing but
    // globals.
    World::Current().DestroyImmediate(owner->gameObject());
  } else {
    World::Current().Destroy(owner->gameObject());
  }
  Note("after destroy");
  co_await NextFrame();
  Note("never");
}

TEST_F(Routines, ABodyThatDestroysItsOwnerEndsSafely) {
  for (bool immediately : {true, false}) {
    stagedJournal.clear();
    Owner& owner = MakeOwner("owner");
    owner.StartRoutine(DestroysItsOwner(&owner, immediately));
    // Started second, so its turn in the pass comes after the destroy. If the owner has gone at
    // once, the sibling writes nothing.
    owner.StartRoutine(TicksForever("sibling"));
    Frames(2);
    const std::string frame = std::to_string(stagedNow.frame - 1);
    // A deferred destroy leaves the owner in place until the end of the frame.
    const Journal expected = immediately ? Journal{"after destroy@" + frame}
                                         : Journal{"after destroy@" + frame, "sibling@" + frame};
    EXPECT_EQ(stagedJournal, expected) << immediately;
    // Both frames must be freed in either case, including that of the body which was running when
    // its owner went.
    EXPECT_EQ(alive, 0) << immediately;
    EXPECT_EQ(scheduler.runningCount(), 0) << immediately;
  }
}

TEST_F(Routines, AnOwnerWhoseObjectIsInactiveAtAPassLosesItsRoutines) {
  GameObject& parent = world.CreateObject("parent");
  Owner& owner = MakeOwner("child");
  // The owner's own object stays switched on throughout; it becomes inactive through its parent.
  owner.transform().SetParent(&parent.transform());
  owner.StartRoutine(TicksForever("ticks"));

  parent.SetActive(false);
  parent.SetActive(true);
  Frame();
  EXPECT_EQ(stagedJournal, (Journal{"ticks@1"})) << "only the state at the pass counts";

  parent.SetActive(false);
  Frame();
  EXPECT_EQ(alive, 0);
  // Switching the parent back on does not revive routines that a pass has already ended.
  parent.SetActive(true);
  Frame();
  EXPECT_EQ(stagedJournal, (Journal{"ticks@1"}));
  EXPECT_EQ(scheduler.runningCount(), 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
  Owner& owner = MakeOwner("sleeper");
  owner.gameObject().SetActive(false);
  RoutineHandle handle = owner.StartRoutine(TicksForever("never"));
  EXPECT_FALSE(handle.isRunning());
  // The body was never entered, so its guard was never made.
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'sleeper'"));
}

// --- Failures ----------------------------------------------------------------------------

TEST_F(Routines, ABodyThatThrowsEndsAndIsLoggedWhileTheOthersGoOn) {
  Owner& thrower = MakeOwner("thrower");
  Owner& bystander = MakeOwner("bystander");
  RoutineHandle failing = thrower.StartRoutine(ThrowsAfterAFrame());
  thrower.StartRoutine(TicksForever("same owner"));
  bystander.StartRoutine(TicksForever("other owner"));

  Frames(2);
  EXPECT_FALSE(failing.isRunning());
  EXPECT_EQ(log.Count(LogLevel::Exception), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "RoutineOwner on 'thrower' threw: boom"));
  // The exception ends one routine only: another on the same owner and one on a different owner
  // both tick in the same pass and in the next.
  EXPECT_EQ(stagedJournal, (Journal{"same owner@1", "other owner@1", "same owner@2", "other owner@2"}));
  // The two routines still ticking hold the remaining guards; the thrower's went when its body was
  // unwound.
  EXPECT_EQ(alive, 2);
}

TEST_F(Routines, ABodyThatThrowsBeforeItsFirstWaitEndsInStart) {
  Owner& owner = MakeOwner("early");
  // The exception is caught inside StartRoutine, so the caller gets an ended handle and no throw.
  RoutineHandle handle = owner.StartRoutine(ThrowsAtOnce());
  EXPECT_FALSE(handle.isRunning());
  EXPECT_EQ(alive, 0);
  // The body throws an int, which has no message to print, hence the general wording.
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "RoutineOwner on 'early' threw an unknown exception"));
}

// --- Starting from routines --------------------------------------------------------------

StagedRoutine StartsAnother(Owner* owner) {
  co_await NextFrame();
  // Runs "inner" up to its first wait before coming back, so inner0 is written ahead of this
  // body's next entry.
  owner->StartRoutine(Ticks("inner", 2));
  Note("outer goes on");
}

TEST_F(Routines, ARoutineStartedInsideAPassRunsAtOnceAndIsNotResumedAgainInThatPass) {
  Owner& owner = MakeOwner("owner");
  owner.StartRoutine(StartsAnother(&owner));
  Frames(3);
  // The inner routine is new in the pass of frame 1 and waits for the next frame, so inner1
  // belongs to frame 2 even though that pass was still going on.
  EXPECT_EQ(stagedJournal, (Journal{"inner0@1", "outer goes on@1", "inner1@2", "inner.end@3"}));
}

// --- Handles -----------------------------------------------------------------------------

TEST_F(Routines, AnEndedRoutinesHandleStaysEndedWhenItsSlotIsReused) {
  Owner& owner = MakeOwner("owner");
  RoutineHandle ended = owner.StartRoutine(Ticks("once", 0));
  // The first routine has already ended, so this one may take over its slot. The two handles must
  // differ even then.
  RoutineHandle fresh = owner.StartRoutine(TicksForever("fresh"));
  EXPECT_NE(ended, fresh);
  EXPECT_FALSE(ended.isRunning());
  // Stopping through the old handle must do nothing, or it would end the routine that now has the
  // slot.
  owner.StopRoutine(ended);
  EXPECT_TRUE(fresh.isRunning());
  EXPECT_FALSE(RoutineHandle{}.isRunning());
}

}  // namespace

// Outside the fixture: these tests own their schedulers.

TEST(RoutineSchedulerLifetime, ItsHandlesReadEndedOnceItIsGoneAndItFreesTheFramesItHeld) {
  World world;
  stagedNow = {};
  alive = 0;
  Owner& owner = *world.CreateObject("owner").AddComponent<Owner>();
  RoutineHandle old;
  {
    // Lives in an inner scope so that it is destroyed while the world, the owner and the handle
    // remain.
    RoutineScheduler scheduler([] { return stagedNow; });
    old = owner.StartRoutine(TicksForever("old"));
    EXPECT_TRUE(old.isRunning());
  }
  // The guard was in a suspended frame, so the scheduler's destructor must have destroyed that
  // frame.
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(old.isRunning());

  // The owner was never told about this scheduler, yet it starts its next routine there. The new
  // routine may well get the same slot number as the old one had.
  RoutineScheduler next([] { return stagedNow; });
  RoutineHandle fresh = owner.StartRoutine(TicksForever("fresh"));
  EXPECT_FALSE(old.isRunning()) << "a handle of another scheduler never answers for a new routine";
  owner.StopRoutine(old);
  EXPECT_TRUE(fresh.isRunning());
}

TEST(RoutineSchedulerLifetime, StartingWithoutASchedulerIsRefusedWithALogLine) {
  LogCapture log;
  World world;
  alive = 0;
  Owner& owner = *world.CreateObject("owner").AddComponent<Owner>();
  // No scheduler exists in this test. The body must not run even up to its first wait, so the
  // guard count stays at 0.
  RoutineHandle handle = owner.StartRoutine(TicksForever("never"));
  EXPECT_FALSE(handle.isRunning());
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no routine scheduler"));
}
