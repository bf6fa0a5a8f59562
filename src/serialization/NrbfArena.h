#pragma once
// The arena that an NRBF graph keeps its tables in: the standard library's monotonic buffer,
// where the library has <memory_resource>. The browser build's C++ library (libc++ 13) has none;
// there the tables take their memory from the heap, which costs allocations and changes nothing
// else.

#if __has_include(<memory_resource>)
#include <memory_resource>
#include <vector>

namespace nalo {
using NrbfArena = std::pmr::monotonic_buffer_resource;
template <class T>
using NrbfArenaVector = std::pmr::vector<T>;
}  // namespace nalo
#else
#include <cstddef>
#include <memory>
#include <vector>

namespace nalo {
// The arena's constructor, without the arena: the buffer goes unused.
struct NrbfArena {
  NrbfArena(void*, std::size_t) {}
};
template <class T>
struct NrbfHeapAllocator : std::allocator<T> {
  NrbfHeapAllocator() = default;
  NrbfHeapAllocator(NrbfArena*) {}  // NOLINT: converts as the arena's allocator does
  template <class U>
  NrbfHeapAllocator(const NrbfHeapAllocator<U>&) {}
};
template <class T>
using NrbfArenaVector = std::vector<T, NrbfHeapAllocator<T>>;
}  // namespace nalo
#endif
