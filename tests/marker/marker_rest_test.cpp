// Markers at rest: 300 marker behaviours run every frame, so their steps and GUI passes must
// allocate nothing once the view and the data hold still, with a popup held open by the
// crosshair among them.
#include <gtest/gtest.h>

#include "tests/marker/map_fixture.hpp"
#include "tests/alloc_count/alloc_count.hpp"

namespace {

TEST(MarkersAtRest, FramesAllocateNothing) {
  for (const char* painos : {"Vaaro"}) {
    SCOPED_TRACE(painos);
    marker_test::Kartta k(painos);
    engine::Engine& e = k.e();
    for (int i = 0; i < 150; ++i) e.frame();  // caches, first layouts, closings that were due
    const long ennen = alloc_count::varauksia();
    for (int i = 0; i < 120; ++i) e.frame();
    EXPECT_EQ(alloc_count::varauksia() - ennen, 0) << "allocations in 120 frames at rest";
  }
}

}  // namespace
