/*
 * Replaces the global operator new and delete so that a heap request made through them raises one
 * atomic counter and then goes to malloc. The array and nothrow forms forward to the plain one, so
 * a request counts once, even when it fails.
 */
#include "tests/alloc_count/alloc_count.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_varauksia{0};
}

namespace alloc_count {
long varauksia() { return g_varauksia.load(); }
}  // namespace alloc_count

void* operator new(std::size_t n) {
  ++g_varauksia;
  // malloc(0) may return null, which would read as exhaustion here, so a zero size asks for one
  // byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
