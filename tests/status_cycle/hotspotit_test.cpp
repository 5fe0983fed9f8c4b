// The status manager in each edition's scene against the sample server over loopback HTTP:
// markers filled and placed, lift lines draped, icons following the server clock, the
// geopark's online, stored and packaged hotspot files, the watchdog, and a bad server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/status/hotspotit.hpp"
#include "app/status/register_status.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "tools/status_server/status_server.hpp"

namespace {

using status_server::Palvelin;

std::unique_ptr<Palvelin> palvelin(const char* aika) {
  status_server::Asetukset a;
  a.juuri = MAASTO_CONTENT_DIR "/server";
  a.aika = aika;
  a.pvm = "23.12.2026";
  auto p = std::make_unique<Palvelin>(a);
  EXPECT_GT(p->kaynnista(), 0);
  return p;
}

engine::EngineOptions vakaa() {
  engine::EngineOptions o;
  o.settleLoopbackDownloads = true;
  return o;
}

struct Ajo {
  engine::Engine eng{vakaa()};
  Hotspotit* h = nullptr;

  Ajo(const char* painos, const std::string& origin, const std::string& settingsPath = "") {
    registerStatusComponents();
    if (!settingsPath.empty()) eng.settings.open(settingsPath);
    eng.settings.setInt("kieli", 1);
    eng.web.setServerHost(origin);
    std::string error;
    engine::Scene& scene = eng.newScene();
    if (!buildEditionScene(scene, painos, &error)) ADD_FAILURE() << error;
    engine::Object* t = scene.find("Tekstinesittely");
    if (!t) ADD_FAILURE() << "no Tekstinesittely";
    h = t->get<Hotspotit>() ? t->get<Hotspotit>() : &t->add<Hotspotit>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.frame();
  }
  void seconds(double s) {
    eng.clock.advance(s);
    frames(12);
  }
  engine::Object* obj(const std::string& name) { return eng.scene().find(name); }
  // The record fields live on the marker's own behaviour.
  Spritehiiri& merkki(int n) { return *obj("spritekoe" + std::to_string(n))->get<Spritehiiri>(); }
  std::string sprite(int n) { return obj("spritekoe" + std::to_string(n))->get<engine::SpriteRenderer>()->sprite; }
};

TEST(Hotspotit, VaaroMarkersFollowTheServerClock) {
  auto server = palvelin("15:59");
  Ajo a("Vaaro", server->origin());
  a.frames(20);
  ASSERT_EQ(Hotspotit::hotspotmaara, 8 + 6 + 3 + 3 + 1);
  const Spritehiiri& eka = a.merkki(1);
  EXPECT_EQ(&Hotspotit::merkki(1), static_cast<const MerkinKentat*>(&eka));
  EXPECT_EQ(eka.geonimi, "Lastenhissi 1");
  EXPECT_EQ(eka.maaraindeksi, 1);
  EXPECT_EQ(eka.hotspotinfoteksti, "Lastenhissi 1 (Hiihtohissi)\nPerhemäki\n09:00-16:00\nAvoinna");
  EXPECT_TRUE(eka.kaynnissa);
  // An open lift blinks between its two frames once the marker step runs.
  EXPECT_TRUE(a.sprite(1) == "vihrea_pien" || a.sprite(1) == "vihrea_c") << a.sprite(1);
  EXPECT_FALSE(eka.maapiste == engine::Vec3::zero());
  EXPECT_FALSE(eka.coords.empty());
  // The marker stands above its terrain point along the map's up direction, at most 17 units.
  engine::Object* root = a.obj("Vaarorinne");
  const engine::Vec3 nosto = a.obj("spritekoe1")->position() - root->transformPoint(eka.maapiste);
  EXPECT_LT((nosto - root->up() * nosto.magnitude()).magnitude(), 1e-2f);
  EXPECT_LE(nosto.magnitude(), 17.001f);
  EXPECT_TRUE(a.merkki(17).onkoRavintola);

  EXPECT_EQ(server->pyyntoja("/ruvaska_geopark/huolto/orv_muuttujat.txt"), 0);  // ski editions never retune

  server->asetaAika("16:01");
  a.seconds(61);
  EXPECT_FALSE(a.merkki(1).kaynnissa);
  EXPECT_EQ(a.sprite(1), "vihrea0");
}

TEST(Hotspotit, KupuraLiftLinesAreDrapedOverTheTerrain) {
  auto server = palvelin("10:00");
  Ajo a("Kupura", server->origin());
  a.frames(20);
  ASSERT_GE(Hotspotit::hotspotmaara, 7);
  auto* lr = a.obj("hissiviiva1")->get<engine::LineRenderer>();
  ASSERT_EQ(lr->positionCount(), 201);
  EXPECT_TRUE(lr->enabled);
  EXPECT_EQ(lr->material.mainTexture, "Z1_vih");
  EXPECT_TRUE(Hotspotit::hissiviivatasetettu);
  // Every point lies on the terrain: a vertical ray from above hits it right there.
  engine::Object* root = a.obj("Vaarorinne");
  auto cs = root->colliders();
  for (int i : {0, 50, 100, 200}) {
    engine::Vec3 w = root->transformPoint(lr->getPosition(i));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::physics::raycast(cs, engine::Ray(w + root->up() * 50.0f, -root->up()), hit, 100)) << i;
    EXPECT_LT((hit.point - w).magnitude(), 0.05f) << i;
  }
  EXPECT_NE(a.merkki(1).hotspotinfoteksti.find("£$£"), std::string::npos);
  // A stopped lift colours its line yellow.
  EXPECT_EQ(a.obj("hissiviiva3")->get<engine::LineRenderer>()->material.mainTexture, "Z1_kel");
}

TEST(Hotspotit, GeoparkOnlineStoredAndPackagedFiles) {
  const std::string db = ::testing::TempDir() + "hotspotit_settings_" + std::to_string(::getpid()) + ".db";
  std::remove(db.c_str());
  {
    // First run, no network: the packaged copy; nothing stored.
    Ajo a("Geopark", "http://127.0.0.1:9", db);
    a.frames(20);
    EXPECT_EQ(Hotspotit::hotspotmaara, 241);
    EXPECT_FALSE(Hotspotit::sovellusOnline);
    EXPECT_EQ(a.eng.settings.getString("hotspottiedostopvm", "none"), "none");
    EXPECT_FALSE(Hotspotit::GeoparkLuontoLista.empty());
  }
  auto server = palvelin("10:00");
  {
    Ajo a("Geopark", server->origin(), db);
    a.frames(20);
    EXPECT_TRUE(Hotspotit::sovellusOnline);
    EXPECT_TRUE(Hotspotit::geoparkhotspotitKertaalleenLuettu);
    EXPECT_EQ(a.eng.settings.getString("hotspottiedostopvm"), "23.12.2026");
    EXPECT_EQ(a.merkki(1).kategoria, "Geologia");
    EXPECT_NE(Testi::kategoriaalku, 0);  // lists ready; the menu takes it on from 1
    // Sub-area points: the first fifteen hotspots lie in the river area only.
    const MerkinKentat& m = a.merkki(1);
    EXPECT_FALSE(m.maapisteVirvajoki == engine::Vec3::zero());
    EXPECT_TRUE(m.maapisteRuvaska == engine::Vec3::zero());
    EXPECT_TRUE(m.maapisteSelussaari == engine::Vec3::zero());
    // Later cycles download but do not process again.
    a.merkki(1).geonimi = "unchanged";
    a.seconds(31);
    EXPECT_EQ(a.merkki(1).geonimi, "unchanged");
    EXPECT_GE(server->pyyntoja("/ruvaska_geopark_18/huolto/geopark_hotspots.txt"), 2);
    EXPECT_GE(server->pyyntoja("/ruvaska_geopark/huolto/orv_muuttujat.txt"), 1);
  }
  server->pysayta();
  {
    // Offline again: the stored copy is processed.
    Ajo a("Geopark", "http://127.0.0.1:9", db);
    a.frames(20);
    EXPECT_FALSE(Hotspotit::sovellusOnline);
    EXPECT_EQ(Hotspotit::hotspotmaara, 241);
    EXPECT_EQ(a.eng.settings.getString("hotspottiedosto").back(), '*');
  }
  std::remove(db.c_str());
}

TEST(Hotspotit, GeoparkListOnlyRunRebuildsListsInTheNewLanguageWithoutTheNetwork) {
  auto server = palvelin("10:00");
  const std::string db = ::testing::TempDir() + "hotspotit_lists_" + std::to_string(::getpid()) + ".db";
  std::remove(db.c_str());
  Ajo a("Geopark", server->origin(), db);
  a.eng.settings.setInt("yetitabletti", 1);
  a.frames(20);
  EXPECT_EQ(server->pyyntoja("/ruvaska_geopark/huolto/orv_muuttujatyeti.txt"), 1);
  EXPECT_EQ(server->pyyntoja("/ruvaska_geopark/huolto/orv_muuttujat.txt"), 0);
  ASSERT_TRUE(Hotspotit::sovellusOnline);
  const std::string fi = Hotspotit::GeoparkLuontoLista;
  ASSERT_NE(fi.find("polku"), std::string::npos);
  const std::string kuva = a.sprite(1);
  server->pysayta();

  a.eng.settings.setInt("kieli", 2);
  a.obj("spritekoe1")->get<engine::SpriteRenderer>()->sprite = "kept";
  Hotspotit::vainKategoriaListat = true;
  a.eng.tasks.start(a.h->paivitaHotspotit(), "paivitaHotspotit");
  a.frames(12);
  EXPECT_FALSE(Hotspotit::vainKategoriaListat);
  EXPECT_TRUE(Hotspotit::sovellusOnline);
  EXPECT_NE(Hotspotit::GeoparkLuontoLista, fi);
  EXPECT_NE(Hotspotit::GeoparkLuontoLista.find("trail"), std::string::npos);
  EXPECT_EQ(a.merkki(1).geonimi.find("polku"), std::string::npos);
  EXPECT_EQ(a.sprite(1), "kept");  // icons are not touched by a list-only run
  std::remove(db.c_str());
}

TEST(Hotspotit, WatchdogRetriesAFailedClockAbout65SecondsLater) {
  auto server = palvelin("10:00");
  status_server::Viat v;
  v.virhestatus = 500;
  v.polkuAlku = status_server::kAikaPolku;
  server->asetaViat(v);
  Ajo a("Vaaro", server->origin());
  a.frames(20);
  EXPECT_EQ(server->pyyntoja(status_server::kAikaPolku), 1);
  EXPECT_EQ(Hotspotit::hotspotmaara, 0);
  EXPECT_TRUE(Hotspotit::lukukesken);
  a.seconds(60.5);
  EXPECT_EQ(server->pyyntoja(status_server::kAikaPolku), 1);  // released, retried 5 s later
  EXPECT_FALSE(Hotspotit::lukukesken);
  server->asetaViat({});
  a.seconds(5);
  // The retry, and Vaaro's unused third slot, which points at the clock.
  EXPECT_EQ(server->pyyntoja(status_server::kAikaPolku), 3);
  EXPECT_EQ(Hotspotit::hotspotmaara, 21);
}

TEST(Hotspotit, BadServerAnswersLeaveTheMarkersAsTheyWere) {
  auto server = palvelin("10:00");
  Ajo a("Vaaro", server->origin());
  a.frames(20);
  ASSERT_EQ(Hotspotit::hotspotmaara, 21);
  // An open place blinks between its animation frames, so its icon is compared only when closed.
  auto kuvake = [&a] { return a.merkki(1).kaynnissa ? std::string("(open)") : a.sprite(1); };
  const std::string nimi = a.merkki(1).geonimi, kuva = kuvake();
  for (int mode = 0; mode < 3; ++mode) {
    status_server::Viat v;
    v.virhestatus = mode == 0 ? 503 : 0;
    v.roska = mode == 1;
    v.katkaistu = mode == 2;
    v.polkuAlku = "/vaaro";
    server->asetaViat(v);
    a.seconds(61);
    EXPECT_EQ(a.merkki(1).geonimi, nimi) << mode;
    EXPECT_EQ(kuvake(), kuva) << mode;
    EXPECT_EQ(Hotspotit::hotspotmaara, 21) << mode;
  }
}

}  // namespace
