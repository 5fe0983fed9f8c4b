// Markers at rest: 300 marker behaviours run every frame, so their steps and GUI passes must
// allocate nothing once the view and the data hold still, with a popup held open by the
// crosshair among them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/marker/map_fixture.hpp"

namespace {
std::atomic<long> g_varauksia{0};
}

void* operator new(std::size_t n) {
  ++g_varauksia;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The array and nothrow forms too, so every new and delete of the program pairs malloc with free.
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(MarkersAtRest, FramesAllocateNothing) {
  for (const char* painos : {"Vaaro"}) {
    SCOPED_TRACE(painos);
    marker_test::Kartta k(painos);
    engine::Engine& e = k.e();
    for (int i = 0; i < 150; ++i) e.frame();  // caches, first layouts, closings that were due
    const long ennen = g_varauksia.load();
    for (int i = 0; i < 120; ++i) e.frame();
    EXPECT_EQ(g_varauksia.load() - ennen, 0) << "allocations in 120 frames at rest";
  }
}

}  // namespace
