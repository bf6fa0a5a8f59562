#pragma once
// The coroutine library's types under one name, engine::coro, for the staged routines. The
// browser build's C++ library (libc++ 13) has them only in <experimental/coroutine>, in namespace
// std::experimental; every other library has <coroutine>. Nothing is defined here: the names are
// the library's own.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
