// Markers at rest: 300 marker behaviours run every frame, so their steps and GUI passes must
// allocate nothing once the view and the data hold still, with a popup held open by the
// crosshair among them. In the geopark the place and road tables are loaded, so the road and
// place-name lookups under the crosshair run in every one of those frames too, and with a
// sub-area model shown their casts, the view's and the terrain drops go through its colliders.
#include <gtest/gtest.h>

#include <string>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "tests/marker/map_fixture.hpp"
#include "tests/alloc_count/alloc_count.hpp"

namespace {

TEST(MarkersAtRest, FramesAllocateNothing) {
  struct Tapaus {
    const char* painos;
    int osaalue;  // 0 the whole model, else the sub-area shown (geopark)
  };
  for (const Tapaus& tapaus : {Tapaus{"Vaaro", 0}, Tapaus{"Geopark", 0}, Tapaus{"Geopark", 2}}) {
    const char* painos = tapaus.painos;
    SCOPED_TRACE(std::string(painos) + " " + std::to_string(tapaus.osaalue));
    marker_test::Kartta k(painos);
    engine::Engine& e = k.e();
    for (int i = 0; i < 150; ++i) e.frame();  // caches, first layouts, closings that were due
    if (tapaus.osaalue) {
      Muuttujat::NytMalli = "Ruvaska";
      e.scene().find("Vaarorinne")->get<Testi>()->GeoparkMallienNakyvyys(tapaus.osaalue);
      for (int i = 0; i < 150; ++i) e.frame();
    }
    // The geopark reads its server variables every 10 s: the frames measured lie between two
    // reads, as a download is no frame at rest.
    const bool geopark = std::string(painos) == "Geopark";
    const Hotspotit& h = *e.scene().find("Tekstinesittely")->get<Hotspotit>();
    while (geopark && (Hotspotit::lukukesken || h.muuttujattiedostonlukuaika - k.nyt() < 2.5f)) e.frame();
    const long ennen = alloc_count::varauksia();
    for (int i = 0; i < 120; ++i) e.frame();
    EXPECT_EQ(alloc_count::varauksia() - ennen, 0) << "allocations in 120 frames at rest";
    if (geopark) {
      // A place name was found and dropped onto the terrain in each of those frames.
      EXPECT_EQ(Testi::paikattietladattu, 1);
      EXPECT_FALSE(e.scene().find("Vaarorinne")->get<Testi>()->nimipaikkanimi.empty());
    }
  }
}

}  // namespace
