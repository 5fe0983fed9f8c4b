// core/coroutine: the C++20 coroutine names, also where the standard library only has them
// under std::experimental (the libc++ of Debian's emscripten).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// clang warns at every coroutine that it found the traits in std::experimental; the names are
// the same ones, so the warning says nothing here. Left unpopped: it must reach the coroutines
// of the file that includes this.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
