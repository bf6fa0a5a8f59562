#pragma once
// SimplePool<T>: reuses objects instead of making them anew, filled and emptied through
// callbacks of its owner. It hands its objects out in shuffled order: a returned object takes
// a random place in the pool (the object there moves to the end), and the pool always hands
// out its last one. The audio module pools its sources with it, the UI module its flying coins.
//
// T is a handle-like type that reads false when empty: engine::Ref<X> (which also reads empty
// once its object is destroyed), a pointer or a std::shared_ptr. Idle objects that were
// destroyed elsewhere are dropped silently when they come up, so the pool never hands one out.
//
// The shuffle draws from a generator of the pool's own, never from the game's random numbers:
// whether a sound played (and gave its source back) must not change a seeded run's game.

#include "engine/base/Random.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace nalo {

template <class T>
  requires requires(const T& t) { static_cast<bool>(t); }
class SimplePool {
 public:
  using Create = std::function<T()>;
  using Callback = std::function<void(const T&)>;

  // Makes `initialSize` objects up front. `onPush` runs on each object returned to the pool,
  // `onPop` on each one handed out; either may be empty.
  SimplePool(int initialSize, Create createFunction, Callback onPush = {}, Callback onPop = {})
      : CreateFunction(std::move(createFunction)), OnPush(std::move(onPush)), OnPop(std::move(onPop)) {
    if (initialSize > 0) pool.reserve(static_cast<size_t>(initialSize));
    Populate(initialSize);
  }

  // Fills the pool up to `capacity` objects. Stops at once when the first new object comes
  // back empty; later empty ones are skipped.
  void Populate(int capacity) {
    const int n = capacity - static_cast<int>(pool.size());
    if (n < 1 || !CreateFunction) return;
    T first = CreateFunction();
    if (!static_cast<bool>(first)) return;
    Push(std::move(first));
    for (int i = 1; i < n; ++i) Push(CreateFunction());
  }

  // An idle object, or a new one when none is left.
  T Pop() {
    T obj{};
    bool found = false;
    while (!pool.empty()) {
      T last = std::move(pool.back());
      pool.pop_back();
      if (static_cast<bool>(last)) {
        obj = std::move(last);
        found = true;
        break;
      }
    }
    if (!found && CreateFunction) obj = CreateFunction();
    if (OnPop) OnPop(obj);
    return obj;
  }

  // Takes an object back; an empty one is ignored.
  void Push(T obj) {
    if (!static_cast<bool>(obj)) return;
    if (OnPush) OnPush(obj);
    if (pool.empty()) {
      pool.push_back(std::move(obj));
      return;
    }
    const auto i = static_cast<int>(shuffle.Next() % static_cast<uint32_t>(pool.size()));
    pool.push_back(std::move(pool[static_cast<size_t>(i)]));
    pool[static_cast<size_t>(i)] = std::move(obj);
  }

  [[nodiscard]] int Count() const { return static_cast<int>(pool.size()); }

 private:
  std::vector<T> pool;  // the idle objects; the next one handed out is the last
  engine::LocalRandom shuffle{0x9E3779B9u};

 public:
  Create CreateFunction;
  Callback OnPush;
  Callback OnPop;
};

}  // namespace nalo
