#pragma once
// RoutineFramePool: the memory of staged routines' coroutine frames. A routine's frame is made
// when its body is called, which is often on a frame of play (a component starting, a menu
// moving on); the pool hands it a kept block so that such a frame allocates nothing.
//
// A frame takes a block of the smallest class that holds it (128, 256, 512 or 1024 bytes); a
// larger frame comes from the heap and goes back to it. A class whose free list is empty makes
// a new block on the heap, and every freed block stays in its class's list for the rest of the
// run: the pool keeps the most blocks ever alive at once. The scheduler reserves blocks when it
// is made (at the engine's start-up), so that a level's frames take kept blocks from its first
// frame on.
//
// Threads: routines are made, run and freed on the main thread only (the frame loop's), so the
// lists take no lock; debug builds assert it.
//
// Exit: the pool is plain static data with no destructor, so a frame freed late during the
// program's exit still goes back safely; the kept blocks are released with the process.
//
// Under AddressSanitizer a free block is poisoned but for the link to the next one (kept at the
// block's end, away from the frame's resume and destroy pointers), and a block handed out is
// unpoisoned only as far as the frame asked for: touching a freed frame, or reading past a
// frame into the rest of its block, is reported as on the heap.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class RoutineFramePool {
 public:
  static constexpr std::array<std::size_t, 4> kBlockSizes{128, 256, 512, 1024};
  static constexpr std::size_t kClassCount = kBlockSizes.size();

  // What the promise's operator new and delete call. `bytes` must be the same in both.
  [[nodiscard]] static void* Allocate(std::size_t bytes);
  static void Free(void* frame, std::size_t bytes) noexcept;

  // Makes blocks on the heap now until the class holding `bytes` has at least `count` free ones.
  // Frames larger than the classes are not kept: nothing is reserved for them.
  static void Reserve(std::size_t bytes, int count);

  struct Counts {
    std::array<int, kClassCount> freeBlocks{};  // by class, in kBlockSizes' order
    int64_t blocksMade = 0;                     // heap allocations for blocks, reserved or not
    int64_t largeFrames = 0;                    // frames larger than the classes, made on the heap
  };
  [[nodiscard]] static Counts counts();
  // True in AddressSanitizer builds, where free blocks are poisoned.
  [[nodiscard]] static bool poisonsFreeBlocks();
};

}  // namespace engine
