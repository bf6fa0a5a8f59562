#include "engine/runtime/RoutineFramePool.h"

#include <cassert>
#include <new>
#include <type_traits>
#ifndef NDEBUG
#include <thread>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define NALO_FRAME_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NALO_FRAME_POOL_POISONS 1
#endif
#endif
#ifdef NALO_FRAME_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

using Pool = RoutineFramePool;

constexpr std::size_t kNoClass = Pool::kClassCount;
// A free block's link to the next free block of its class: its last bytes, so that a resume or
// destroy of a freed frame (whose pointers lead the frame) reads poisoned memory.
constexpr std::size_t kLinkBytes = sizeof(void*);

struct FreeLists {
  std::array<void*, Pool::kClassCount> heads{};
  Pool::Counts counts;
};
// Made before any code runs and never destroyed: frames freed during the program's exit, in
// whatever order static objects go, still find their lists.
constinit FreeLists lists;
static_assert(std::is_trivially_destructible_v<FreeLists>);

std::size_t ClassOf(std::size_t bytes) {
  for (std::size_t i = 0; i < Pool::kClassCount; ++i) {
    if (bytes <= Pool::kBlockSizes[i]) return i;
  }
  return kNoClass;
}

void** LinkOf(void* block, std::size_t sizeClass) {
  return reinterpret_cast<void**>(static_cast<std::byte*>(block) + Pool::kBlockSizes[sizeClass] - kLinkBytes);
}

#ifdef NALO_FRAME_POOL_POISONS
void Poison(void* at, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(at, bytes); }
void Unpoison(void* at, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(at, bytes); }
// A live frame's first bytes are never poisoned; a free block's are.
[[maybe_unused]] bool IsFree(void* block) { return __asan_address_is_poisoned(block) != 0; }
#else
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

#ifndef NDEBUG
// The thread that made the first frame: the frame loop's.
bool OnOneThread() {
  static const std::thread::id first = std::this_thread::get_id();
  return std::this_thread::get_id() == first;
}
#endif

void* MakeBlock(std::size_t sizeClass) {
  void* block = ::operator new(Pool::kBlockSizes[sizeClass]);
  ++lists.counts.blocksMade;
  return block;
}

void Keep(void* block, std::size_t sizeClass) {
  void** link = LinkOf(block, sizeClass);
  Poison(block, Pool::kBlockSizes[sizeClass] - kLinkBytes);
  Unpoison(link, kLinkBytes);
  *link = lists.heads[sizeClass];
  lists.heads[sizeClass] = block;
  ++lists.counts.freeBlocks[sizeClass];
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t bytes) {
  assert(OnOneThread() && "routine frames are made on the frame loop's thread only");
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass == kNoClass) {
    ++lists.counts.largeFrames;
    return ::operator new(bytes);
  }
  void* block = lists.heads[sizeClass];
  if (block != nullptr) {
    lists.heads[sizeClass] = *LinkOf(block, sizeClass);
    --lists.counts.freeBlocks[sizeClass];
  } else {
    block = MakeBlock(sizeClass);
  }
  Unpoison(block, bytes);
  Poison(static_cast<std::byte*>(block) + bytes, kBlockSizes[sizeClass] - bytes);
  return block;
}

void RoutineFramePool::Free(void* frame, std::size_t bytes) noexcept {
  if (frame == nullptr) return;
  assert(OnOneThread() && "routine frames are freed on the frame loop's thread only");
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass == kNoClass) {
    // Unsized: the browser's compiler declares no sized global delete by default.
    ::operator delete(frame);
    return;
  }
#ifdef NALO_FRAME_POOL_POISONS
  assert(!IsFree(frame) && "a routine frame was freed twice");
#endif
  Keep(frame, sizeClass);
}

void RoutineFramePool::Reserve(std::size_t bytes, int count) {
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass == kNoClass) return;
  while (lists.counts.freeBlocks[sizeClass] < count) Keep(MakeBlock(sizeClass), sizeClass);
}

RoutineFramePool::Counts RoutineFramePool::counts() { return lists.counts; }

bool RoutineFramePool::poisonsFreeBlocks() {
#ifdef NALO_FRAME_POOL_POISONS
  return true;
#else
  return false;
#endif
}

}  // namespace engine
