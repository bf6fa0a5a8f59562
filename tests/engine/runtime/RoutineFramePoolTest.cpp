/*
 * Checks the pool that the frames of routines are taken from, first through routines that a
 * scheduler resumes and then through the pool's own calls. Frames moves the clock on and runs one
 * resume pass per frame, and the bodies add the values they kept to a checksum, which comes out
 * wrong if a frame was overwritten. The pool's counters belong to the whole process and carry over
 * between tests, so the checks compare them with values read shortly before.
 */
#include "engine/runtime/RoutineFramePool.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using engine::Component;
using engine::FrameMoment;
using engine::NextFrame;
using engine::RoutineFramePool;
using engine::RoutineHandle;
using engine::RoutineScheduler;
using engine::StagedRoutine;
using engine::World;

FrameMoment now;
int64_t checksum = 0;  // what the bodies add up: each adds the values it kept across its waits

class PoolOwner : public Component {
 public:
  static constexpr std::string_view TypeName = "FramePoolOwner";
};

// Keeps `id` in its frame across `frames` waits, then adds it once per frame waited.
StagedRoutine Keeps(int id, int frames) {
  int kept = id;
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame();
    checksum += kept;
  }
}

// A frame larger than every block class: its buffer lives across a wait.
StagedRoutine KeepsABigBuffer(int frames) {
  std::array<unsigned char, 4 * RoutineFramePool::kBlockSizes.back()> buffer;
  // The values run 1, 2, up to 255, then 0, 1 and so on; the test builds its expected sum with the
  // same wrap-around.
  std::iota(buffer.begin(), buffer.end(), static_cast<unsigned char>(1));
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  for (unsigned char value : buffer) checksum += value;
}

int64_t BlocksMade() { return RoutineFramePool::counts().blocksMade; }
// Adds up the free blocks of all size classes, so a test need not know which class its routine's
// frame falls in.
int FreeBlocks() {
  const auto free = RoutineFramePool::counts().freeBlocks;
  return std::accumulate(free.begin(), free.end(), 0);
}

class FramePool : public ::testing::Test {
 protected:
  void SetUp() override {
    now = {};
    checksum = 0;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      now.frame += 1;
      now.gameTime += 0.1;
      now.realTime += 0.1;
      scheduler.Resume(now.gameTime, now.realTime, now.frame);
    }
  }

  // Members are destroyed in reverse order: the scheduler goes first, while the world and the
  // owner it serves are still there.
  World world;
  PoolOwner& owner = *world.CreateObject("owner").AddComponent<PoolOwner>();
  RoutineScheduler scheduler{[] { return now; }};
};

TEST_F(FramePool, ARoutineStartedAndFinishedManyTimesReusesKeptBlocks) {
  // A warm-up run, which makes a block for this size of frame if none is free, so the count read
  // next should not grow.
  owner.StartRoutine(Keeps(1, 1));
  Frames(1);
  const int64_t made = BlocksMade();
  for (int i = 0; i < 500; ++i) {
    owner.StartRoutine(Keeps(i, 2));
    // Two frames end the routine before the next one starts, so one block is enough for all 500.
    Frames(2);
  }
  EXPECT_EQ(BlocksMade(), made);
  // The warm-up adds 1 and each id from 0 to 499 is added twice: 1 + 2 * 124750 = 249501.
  EXPECT_EQ(checksum, 1 + 2 * (499 * 500 / 2));
}

TEST_F(FramePool, ManyRoutinesAliveAtOnceHaveFramesOfTheirOwnAndAllGoBack) {
  constexpr int kAlive = 300;
  const int freeBefore = FreeBlocks();
  const int64_t madeBefore = BlocksMade();
  std::vector<RoutineHandle> handles;
  for (int i = 1; i <= kAlive; ++i) handles.push_back(owner.StartRoutine(Keeps(i, 3)));
  EXPECT_EQ(scheduler.runningCount(), kAlive);
  Frames(3);
  // Two frames sharing a block would have overwritten each other's kept id.
  EXPECT_EQ(checksum, 3 * (kAlive * (kAlive + 1) / 2));
  for (RoutineHandle handle : handles) EXPECT_FALSE(handle.isRunning());
  // Blocks made in between belong to the pool for good, so once the crowd has ended they count as
  // free on top of those free before. A lost block would make the left side smaller.
  EXPECT_EQ(FreeBlocks(), freeBefore + (BlocksMade() - madeBefore)) << "every ended frame's block is free again";

  const int64_t made = BlocksMade();
  // The wait count is a parameter and does not change the size of the frame, so this crowd needs
  // blocks of the same class.
  for (int i = 1; i <= kAlive; ++i) owner.StartRoutine(Keeps(i, 1));
  Frames(1);
  EXPECT_EQ(BlocksMade(), made) << "a second crowd of the same size takes the blocks the first gave back";
}

TEST_F(FramePool, AFrameLargerThanTheClassesComesFromTheHeapAndStillWorks) {
  const int64_t large = RoutineFramePool::counts().largeFrames;
  const int64_t made = BlocksMade();
  RoutineHandle big = owner.StartRoutine(KeepsABigBuffer(2));
  owner.StartRoutine(Keeps(7, 2));
  Frames(2);
  EXPECT_FALSE(big.isRunning());
  int64_t expected = 7 * 2;
  // With a largest block of 1024 bytes the buffer holds 4096 values, which is 16 rounds of 0 to
  // 255, or 16 * 32640 = 522240. The small routine's 14 comes on top.
  for (int i = 0; i < 4 * static_cast<int>(RoutineFramePool::kBlockSizes.back()); ++i) {
    expected += static_cast<unsigned char>(1 + i);
  }
  EXPECT_EQ(checksum, expected);
  EXPECT_EQ(RoutineFramePool::counts().largeFrames, large + 1);
  EXPECT_LE(BlocksMade(), made + 1) << "only the small routine may need a block";
}

// --- The pool's own calls ----------------------------------------------------------------

TEST(RoutineFramePoolCalls, AFrameTakesTheSmallestClassThatHoldsIt) {
  struct Case {
    std::size_t bytes;
    int sizeClass;  // -1: larger than every class
  };
  // The sizes sit on both sides of each limit they test: 128 bytes still fit class 0, while 129
  // need class 1.
  const Case cases[] = {{1, 0}, {128, 0}, {129, 1}, {256, 1}, {257, 2}, {1024, 3}, {1025, -1}, {100000, -1}};
  for (const Case& c : cases) {
    // With one block surely free, Allocate has no need to make any, so the free count of that
    // class must drop by exactly one. Sizes above every class have nothing to reserve.
    if (c.sizeClass >= 0) RoutineFramePool::Reserve(c.bytes, 1);
    const auto before = RoutineFramePool::counts();
    void* frame = RoutineFramePool::Allocate(c.bytes);
    const auto during = RoutineFramePool::counts();
    for (std::size_t i = 0; i < RoutineFramePool::kClassCount; ++i) {
      const int taken = static_cast<int>(i) == c.sizeClass ? 1 : 0;
      EXPECT_EQ(during.freeBlocks[i], before.freeBlocks[i] - taken) << c.bytes << " bytes, class " << i;
    }
    // A frame too large for the classes leaves all free counts alone and shows up in largeFrames
    // instead.
    EXPECT_EQ(during.largeFrames, before.largeFrames + (c.sizeClass < 0 ? 1 : 0)) << c.bytes << " bytes";
    EXPECT_EQ(during.blocksMade, before.blocksMade) << c.bytes << " bytes";
    static_cast<unsigned char*>(frame)[c.bytes - 1] = 1;  // the whole frame is usable
    RoutineFramePool::Free(frame, c.bytes);
    EXPECT_EQ(RoutineFramePool::counts().freeBlocks, before.freeBlocks) << c.bytes << " bytes";
  }
}

TEST(RoutineFramePoolCalls, AFreedBlockIsTheNextOneHandedOutAndReserveKeepsEnoughFree) {
  void* first = RoutineFramePool::Allocate(200);
  RoutineFramePool::Free(first, 200);
  // 200 and 180 bytes both fall in the class of 129 to 256 bytes, so the block just freed serves
  // either size.
  EXPECT_EQ(RoutineFramePool::Allocate(180), first);
  RoutineFramePool::Free(first, 180);

  RoutineFramePool::Reserve(200, 40);
  const int64_t made = BlocksMade();
  std::vector<void*> frames;
  for (int i = 0; i < 40; ++i) frames.push_back(RoutineFramePool::Allocate(200));
  EXPECT_EQ(BlocksMade(), made);
  // All 40 go back, so the smaller reservation below finds more than it asks for.
  for (void* frame : frames) RoutineFramePool::Free(frame, 200);
  RoutineFramePool::Reserve(200, 10);
  EXPECT_EQ(BlocksMade(), made) << "reserving fewer than are free makes none";
}

TEST(RoutineFramePoolCalls, UnderTheAddressSanitizerAFreedFrameCannotBeTouchedOrFreedAgain) {
  if (!RoutineFramePool::poisonsFreeBlocks()) GTEST_SKIP() << "not an AddressSanitizer build";
  // The statement runs in a child process, so the damage it does never reaches this one. The
  // volatile pointer keeps the compiler from dropping a write whose result nobody reads.
  EXPECT_DEATH(
      {
        auto* frame = static_cast<volatile unsigned char*>(RoutineFramePool::Allocate(160));
        RoutineFramePool::Free(const_cast<unsigned char*>(frame), 160);
        frame[0] = 1;
      },
      "use-after-poison");
  // A frame of 160 bytes lies in a block of 256, so byte 160 is still memory the pool owns. The
  // write is caught only if the pool poisons the unused rest of the block too.
  EXPECT_DEATH(
      {
        auto* frame = static_cast<volatile unsigned char*>(RoutineFramePool::Allocate(160));
        frame[160] = 1;  // past the frame, inside its block
      },
      "use-after-poison");
#ifndef NDEBUG
  // Freeing twice is reported by the pool's own message, which is expected in builds without
  // NDEBUG.
  EXPECT_DEATH(
      {
        void* frame = RoutineFramePool::Allocate(160);
        RoutineFramePool::Free(frame, 160);
        RoutineFramePool::Free(frame, 160);
      },
      "freed twice");
#endif
}

}  // namespace
