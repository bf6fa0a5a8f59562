#pragma once
// The listeners of the banner's visibility. An ad network reports from its own thread, so
// adding and removing swap in a new list under a lock and a call walks the list it found: a
// listener added or removed during a call takes effect from the next call on. (A lock, not
// std::atomic<std::shared_ptr>, which the browser build's C++ library lacks.)

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace nalo {

class BannerAdVisibilityEvent {
 public:
  using Callback = std::function<void(bool isVisible)>;
  using Token = uint64_t;  // 0 is never handed out

  BannerAdVisibilityEvent() : listeners_(std::make_shared<const List>()) {}

  Token Add(Callback callback) {
    const Token token = ++lastToken_;
    Update([&](List& list) { list.push_back({token, callback}); });
    return token;
  }
  void Remove(Token token) {
    if (token == 0) return;
    Update([&](List& list) { std::erase_if(list, [token](const Entry& e) { return e.token == token; }); });
  }

  // Calls every listener in the order they were added.
  void Invoke(bool isVisible) const {
    const std::shared_ptr<const List> list = Load();
    for (const Entry& entry : *list) entry.callback(isVisible);
  }

  [[nodiscard]] size_t Count() const { return Load()->size(); }

 private:
  struct Entry {
    Token token;
    Callback callback;
  };
  using List = std::vector<Entry>;

  [[nodiscard]] std::shared_ptr<const List> Load() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return listeners_;
  }

  template <class Change>
  void Update(Change change) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto edited = std::make_shared<List>(*listeners_);
    change(*edited);
    listeners_ = std::move(edited);
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> listeners_;
  std::atomic<Token> lastToken_{0};
};

}  // namespace nalo
