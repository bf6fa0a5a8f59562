#pragma once
// The listeners of the banner's visibility. An ad network reports from its own thread, so
// adding and removing swap in a new list under a lock and a call walks the list it found: a
// listener added or removed during a call takes effect from the next call on. (A lock, not
// std::atomic<std::shared_ptr>, which the browser build's C++ library lacks.)
//
// Two lists take turns: an edit copies the current list into the one no call holds any more,
// so that adding a callback made beforehand and removing one allocate nothing while the
// listeners fit the room the lists were given.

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

  BannerAdVisibilityEvent() : listeners_(MakeList()), spare_(MakeList()) {}

  Token Add(Callback callback) { return Add(std::make_shared<const Callback>(std::move(callback))); }
  // A callback made ahead (at loading time), added without allocating.
  Token Add(std::shared_ptr<const Callback> callback) {
    const Token token = ++lastToken_;
    Update([&](List& list) { list.push_back({token, std::move(callback)}); });
    return token;
  }
  void Remove(Token token) {
    if (token == 0) return;
    Update([&](List& list) { std::erase_if(list, [token](const Entry& e) { return e.token == token; }); });
  }

  // Calls every listener in the order they were added.
  void Invoke(bool isVisible) const {
    const std::shared_ptr<const List> list = Load();
    for (const Entry& entry : *list) (*entry.callback)(isVisible);
  }

  [[nodiscard]] size_t Count() const { return Load()->size(); }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<const Callback> callback;
  };
  using List = std::vector<Entry>;
  static constexpr size_t kRoom = 8;

  static std::shared_ptr<List> MakeList() {
    auto list = std::make_shared<List>();
    list->reserve(kRoom);
    return list;
  }

  [[nodiscard]] std::shared_ptr<const List> Load() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return listeners_;
  }

  template <class Change>
  void Update(Change change) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Readers take the current list under this lock only, so a spare held by nobody else stays so.
    std::shared_ptr<List> edited = spare_.use_count() == 1 ? std::move(spare_) : MakeList();
    *edited = *listeners_;
    change(*edited);
    spare_ = std::const_pointer_cast<List>(std::move(listeners_));
    listeners_ = std::move(edited);
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> listeners_;
  std::shared_ptr<List> spare_;  // the previous list, reused by the next edit when no call holds it
  std::atomic<Token> lastToken_{0};
};

}  // namespace nalo
