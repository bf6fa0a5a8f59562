#pragma once
// InlineFunction<R(Args...)>: a callable kept in a buffer inside the object, so that pooled
// tweens and animation bindings can take new callbacks without touching the heap. Callables
// larger than the buffer still work: they go to the heap, which is the only case that allocates.
// A capture of a pointer and a few vectors or floats fits (the buffer is 48 bytes).

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 48>
class InlineFunction;

template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, F&, Args...>)
  InlineFunction(F&& f) {  // NOLINT: implicit, like std::function
    Emplace(std::forward<F>(f));
  }

  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, F&, Args...>)
  InlineFunction& operator=(F&& f) {
    Reset();
    Emplace(std::forward<F>(f));
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  ~InlineFunction() { Reset(); }

  [[nodiscard]] explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->call(Storage(), std::forward<Args>(args)...); }

  void Reset() {
    if (ops_ != nullptr) ops_->destroy(Storage());
    ops_ = nullptr;
  }

  // True when the callable lives on the heap (it did not fit the buffer).
  [[nodiscard]] bool IsOnHeap() const { return ops_ != nullptr && ops_->onHeap; }

 private:
  struct Ops {
    R (*call)(void* storage, Args&&... args);
    void (*move)(void* from, void* to) noexcept;  // move-constructs into `to`, destroys `from`
    void (*destroy)(void* storage) noexcept;
    bool onHeap;
  };

  template <class F>
  static constexpr bool kFits =
      sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

  template <class F>
  static const Ops* InlineOps() {
    static constexpr Ops ops{
        [](void* s, Args&&... args) -> R { return (*static_cast<F*>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
          ::new (to) F(std::move(*static_cast<F*>(from)));
          static_cast<F*>(from)->~F();
        },
        [](void* s) noexcept { static_cast<F*>(s)->~F(); },
        false};
    return &ops;
  }

  template <class F>
  static const Ops* HeapOps() {
    static constexpr Ops ops{
        [](void* s, Args&&... args) -> R { return (**static_cast<F**>(s))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
          *static_cast<F**>(to) = *static_cast<F**>(from);
          *static_cast<F**>(from) = nullptr;
        },
        [](void* s) noexcept { delete *static_cast<F**>(s); },
        true};
    return &ops;
  }

  template <class F>
  void Emplace(F&& f) {
    using Stored = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Stored> || IsStdFunction<Stored>::value) {
      if (f == nullptr) return;  // an empty function pointer or std::function stays empty
    }
    if constexpr (kFits<Stored>) {
      ::new (Storage()) Stored(std::forward<F>(f));
      ops_ = InlineOps<Stored>();
    } else {
      *static_cast<Stored**>(Storage()) = new Stored(std::forward<F>(f));
      ops_ = HeapOps<Stored>();
    }
  }

  void MoveFrom(InlineFunction& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(other.Storage(), Storage());
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  void* Storage() const { return const_cast<void*>(static_cast<const void*>(buffer_)); }

  const Ops* ops_ = nullptr;  // first: a test for emptiness reads the same cache line as a call
  alignas(std::max_align_t) unsigned char buffer_[Capacity];
};

}  // namespace engine
