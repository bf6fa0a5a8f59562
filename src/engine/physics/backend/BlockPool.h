#pragma once
// BlockPool: room for objects of one type side by side, a block at a time. The simulation walks
// its records, and Bullet its bodies, in the order they joined, several times a step; objects made
// one after another then lie one after another in memory, however many of the scene's own
// objects were made between them, and the walks read memory in order.
//
// Objects go back through their Pooled handle, and must all be back before the pool ends.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine::detail {

template <class T>
class BlockPool;

template <class T>
struct ReturnTo {
  BlockPool<T>* pool = nullptr;
  void operator()(T* object) const { pool->Return(object); }
};

template <class T>
using Pooled = std::unique_ptr<T, ReturnTo<T>>;

template <class T>
class BlockPool {
 public:
  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  template <class... Args>
  [[nodiscard]] Pooled<T> Make(Args&&... args) {
    if (free_.empty()) Grow();
    T* object = ::new (static_cast<void*>(free_.back()->bytes)) T(std::forward<Args>(args)...);
    free_.pop_back();
    return Pooled<T>(object, ReturnTo<T>{this});
  }

  void Return(T* object) {
    object->~T();
    free_.push_back(reinterpret_cast<Slot*>(object));
  }

 private:
  static constexpr std::size_t kBlock = 64;
  struct alignas(T) Slot {
    unsigned char bytes[sizeof(T)];
  };

  void Grow() {
    Slot* block = blocks_.emplace_back(std::make_unique<Slot[]>(kBlock)).get();
    free_.reserve(blocks_.size() * kBlock);
    for (std::size_t i = kBlock; i > 0; --i) free_.push_back(&block[i - 1]);  // the first slot is used first
  }

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  std::vector<Slot*> free_;  // the next one to use last
};

}  // namespace engine::detail
