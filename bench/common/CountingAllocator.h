#pragma once
// Counts heap allocations by replacing the global allocator. Include it in exactly one source
// file of a benchmark executable (each benchmark is one file), then read HeapAllocations()
// before and after the frames being measured.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_support {

inline std::atomic<int64_t> heapAllocations{0};

[[nodiscard]] inline int64_t HeapAllocations() { return heapAllocations.load(std::memory_order_relaxed); }

}  // namespace bench_support

// This operator new is malloc, so free is its match; GCC cannot tell and would warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  bench_support::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
