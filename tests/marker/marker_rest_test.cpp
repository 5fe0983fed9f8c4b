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

namespace {

TEST(MarkersAtRest, FramesAllocateNothing) {
  for (const char* painos : {"Vaaro"}) {
    SCOPED_TRACE(painos);
    marker_test::Kartta k(painos);
    engine::Engine& e = k.e();
    for (int i = 0; i < 150; ++i) e.frame();  // caches, first layouts, closings that were due
    // The status manager's update trigger is not the markers' to keep quiet: it sleeps here.
    e.scene().find("Tekstinesittely")->get<Hotspotit>()->enabled = false;
    const long ennen = g_varauksia.load();
    for (int i = 0; i < 120; ++i) e.frame();
    EXPECT_EQ(g_varauksia.load() - ennen, 0) << "allocations in 120 frames at rest";
  }
}

}  // namespace
