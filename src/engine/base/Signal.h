#pragma once
// Signal<Args...>: listeners added and removed at run time, called in the order they were
// added. A listener removed during a call is not called afterwards; one added during a call
// is called from the next call on.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a token for Remove.
  uint64_t Add(Listener listener) {
    listeners_.push_back({++lastToken_, listener ? std::make_shared<const Listener>(std::move(listener)) : nullptr});
    return lastToken_;
  }
  void Remove(uint64_t token) {
    for (auto& entry : listeners_) {
      if (entry.token == token) entry.listener.reset();
    }
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (auto& entry : listeners_) entry.listener.reset();
    if (depth_ == 0) Compact();
  }

  void operator()(Args... args) {
    ++depth_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      if (listeners_[i].listener) {
        // The entry may be cleared during the call; holding it costs no allocation.
        const std::shared_ptr<const Listener> call = listeners_[i].listener;
        (*call)(args...);
      }
    }
    if (--depth_ == 0) Compact();
  }

  [[nodiscard]] size_t count() const {
    size_t n = 0;
    for (const auto& entry : listeners_) n += entry.listener ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    uint64_t token;
    std::shared_ptr<const Listener> listener;
  };
  void Compact() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.listener; });
  }

  std::vector<Entry> listeners_;
  uint64_t lastToken_ = 0;
  int depth_ = 0;
};

}  // namespace engine
