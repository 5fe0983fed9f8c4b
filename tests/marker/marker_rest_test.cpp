// Markers at rest: 300 marker behaviours run every frame, so their steps and GUI passes must
// allocate nothing once the view and the data hold still, with a popup held open by the
// crosshair among them. In the geopark the place and road tables are loaded, so the road and
// place-name lookups under the crosshair run in every one of those frames too, and with a
// sub-area model shown their casts, the view's and the terrain drops go through its colliders.
// An open geopark marker beats in size: with the crosshair resting just inside or just outside
// its edge, the popup neither opens nor closes over several beats and the beats cost nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/ui/marker/marker_size.hpp"
#include "tests/marker/map_fixture.hpp"
#include "tests/alloc_count/alloc_count.hpp"

namespace {

// Puts the crosshair at `reuna` times the drawn radius of an unpulsed, open marker from its
// middle, sideways; false when no marker fits.
bool ristikkoReunalle(marker_test::Kartta& k, float reuna) {
  const int n = k.loyda();
  if (n == 0) return false;
  engine::Object& o = k.obj(n);
  const float sade = o.get<engine::SphereCollider>()->radius;  // as the scene made it: closed
  k.ristikonAlle(n);
  if (!k.auki(n)) return false;
  // Well inside a beat's rest, so the size read is the unpulsed one.
  const float avattu = k.m(n).apuhotspottekstinesiintuloaika;
  auto lepo = [&](float t) { return !merkki::sykkeessa(t, avattu); };
  while (!(lepo(k.nyt() - 0.1f) && lepo(k.nyt()) && lepo(k.nyt() + 0.1f))) k.e().frame();
  const engine::Vec3 s = o.lossyScale();
  const float R = sade * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  engine::Object& juuri = *k.e().scene().find("Vaarorinne");
  const engine::Vec3 maa = juuri.transformPoint(k.m(n).maapiste);
  k.m(n).maapiste = juuri.inverseTransformPoint(maa + k.cam().object().right() * (reuna * R));
  return true;
}

TEST(MarkersAtRest, FramesAllocateNothing) {
  struct Tapaus {
    const char* painos;
    int osaalue;  // 0 the whole model, else the sub-area shown (geopark)
    float reuna;  // 0 as the view starts, else the crosshair this far from an open marker's middle
  };
  for (const Tapaus& tapaus : {Tapaus{"Vaaro", 0, 0}, Tapaus{"Geopark", 0, 0}, Tapaus{"Geopark", 2, 0},
                               Tapaus{"Geopark", 0, 0.9f}, Tapaus{"Geopark", 0, 1.12f}}) {
    const char* painos = tapaus.painos;
    SCOPED_TRACE(std::string(painos) + " " + std::to_string(tapaus.osaalue) + " " + std::to_string(tapaus.reuna));
    marker_test::Kartta k(painos);
    engine::Engine& e = k.e();
    for (int i = 0; i < 150; ++i) e.frame();  // caches, first layouts, closings that were due
    if (tapaus.osaalue) {
      Muuttujat::NytMalli = "Ruvaska";
      e.scene().find("Vaarorinne")->get<Testi>()->GeoparkMallienNakyvyys(tapaus.osaalue);
      for (int i = 0; i < 150; ++i) e.frame();
    }
    if (tapaus.reuna > 0) {
      ASSERT_TRUE(ristikkoReunalle(k, tapaus.reuna));
      for (int i = 0; i < 150; ++i) e.frame();  // a crosshair that left closes once, a second later
    }
    // Several beats of an open marker, or 120 frames.
    const float kesto = tapaus.reuna > 0 ? 6.f : 0.f;
    // The geopark reads its server variables every 10 s: the frames measured lie between two
    // reads, as a download is no frame at rest.
    const bool geopark = std::string(painos) == "Geopark";
    const Hotspotit& h = *e.scene().find("Tekstinesittely")->get<Hotspotit>();
    while (geopark && (Hotspotit::lukukesken || h.muuttujattiedostonlukuaika - k.nyt() < 2.5f + kesto)) e.frame();
    const Spritehiiri* avoin = Spritehiiri::avoin();
    int vaihtoja = 0;
    const long ennen = alloc_count::varauksia();
    const float loppu = k.nyt() + kesto;
    for (int i = 0; i < 120 || k.nyt() < loppu; ++i) {
      const Spritehiiri* ennenAuki = Spritehiiri::avoin();
      e.frame();
      if (Spritehiiri::avoin() != ennenAuki) ++vaihtoja;
    }
    EXPECT_EQ(alloc_count::varauksia() - ennen, 0) << "allocations in the frames at rest";
    EXPECT_EQ(vaihtoja, 0) << "popups opened or closed at rest";
    if (tapaus.reuna > 0) {
      EXPECT_EQ(avoin != nullptr, tapaus.reuna < 1) << "open only inside the marker's edge";
    }
    if (geopark && tapaus.reuna == 0) {
      // A place name was found and dropped onto the terrain in each of those frames.
      EXPECT_EQ(Testi::paikattietladattu, 1);
      EXPECT_FALSE(e.scene().find("Vaarorinne")->get<Testi>()->nimipaikkanimi.empty());
    }
  }
}

}  // namespace
