// The category menu in the geopark's and Selko's scenes, with the lists of the sample
// server's hotspot file: the first category on by itself, toggles switching markers, lists
// opening sorted in the result panel, a list click requesting the hotspot flight, closing by
// a press elsewhere, and Selko's news pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/core/edition_scene.hpp"
#include "app/status/category_lists.hpp"
#include "app/status/category_menu.hpp"
#include "app/status/hotspotit.hpp"
#include "app/status/register_status.hpp"
#include "engine/gui/gui.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/ui/components.hpp"
#include "tools/status_server/status_server.hpp"

namespace {

engine::EngineOptions vakaa() {
  engine::EngineOptions o;
  o.settleLoopbackDownloads = true;
  return o;
}

struct Valikko {
  std::unique_ptr<status_server::Palvelin> palvelin;
  engine::Engine eng{vakaa()};
  Testi* t = nullptr;

  explicit Valikko(const char* painos) {
    status_server::Asetukset a;
    a.juuri = MAASTO_CONTENT_DIR "/server";
    a.aika = "12:00";
    a.pvm = "23.12.2026";
    palvelin = std::make_unique<status_server::Palvelin>(a);
    EXPECT_GT(palvelin->kaynnista(), 0);
    registerStatusComponents();
    eng.settings.setInt("kieli", 1);
    eng.web.setServerHost(palvelin->origin());
    std::string error;
    engine::Scene& scene = eng.newScene();
    if (!buildEditionScene(scene, painos, &error)) throw std::runtime_error(error);
    for (int i = 0; i < 5 && !Testi::testi_start; ++i) eng.frame();
    t = scene.find("Vaarorinne")->get<Testi>();
    Testi::alunkiertotie = 3;  // no opening flight
    Testi::kielivalinta = 1;
    // The settings bar open, so that the category bar is on screen.
    t->asetusvieritysvaihe = static_cast<int>(t->asetusvierityslimitti > 0 ? t->asetusvierityslimitti : 241);
    for (int i = 0; i < 40 && Testi::kategoriaalku != 3; ++i) eng.frame();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.frame();
  }
  // A tap at a GUI point (y down), pressed in one frame and released in the next.
  void napauta(engine::Vec2 gui) {
    const float H = static_cast<float>(t->MyCamera->get<engine::Camera>()->pixelHeight);
    eng.input.mouseDown(0, {gui.x, H - gui.y});
    eng.frame();
    eng.input.mouseUp(0);
    eng.frame();
  }
  // The middle of a row (0..3) of the bar's left or right column.
  void rivi(bool vasen, int r) {
    const engine::GuiRect& b = Testi::Kategoriapainalluskoordinaatit;
    napauta({b.x + b.width * (vasen ? 0.3f : 0.85f), b.y + b.height * (0.125f + 0.25f * r)});
  }
  engine::Object* obj(const std::string& nimi) { return eng.scene().find(nimi); }
  bool listaNakyy() { return obj("3DCanvas")->get<engine::Canvas>()->enabled; }
  std::string teksti(int i) { return obj("Button (" + std::to_string(i) + ")")->get<engine::UiButton>()->label()->text; }
  bool aktiivinen(int i) { return obj("Button (" + std::to_string(i) + ")")->activeSelf(); }
  // The bar's images in the last repaint, in drawing order.
  std::vector<std::string> palkki() {
    std::vector<std::string> out;
    for (const engine::DrawItem& d : eng.gui.drawList())
      if (d.texture && d.texture->starts_with("tekstuuri_kategoria") && d.rect == Testi::Kategoriapainalluskoordinaatit)
        out.push_back(*d.texture);
    return out;
  }
  bool merkkiNakyy(int n) { return obj("spritekoe" + std::to_string(n))->get<engine::SpriteRenderer>()->enabled; }
  // The first marker of a category word on screen (markers off it are hidden anyway), 0 if none.
  int merkki(const char* sana) {
    const engine::Camera& cam = *t->MyCamera->get<engine::Camera>();
    for (int n = 1; n <= Hotspotit::hotspotmaara; ++n) {
      const engine::Vec3 p = cam.worldToScreenPoint(obj("spritekoe" + std::to_string(n))->position());
      const bool ruudulla = p.x > 0 && p.y > 0 && p.x < cam.pixelWidth && p.y < cam.pixelHeight;
      if (Hotspotit::merkki(n).kategoria == sana && ruudulla) return n;
    }
    return 0;
  }
};

TEST(CategoryMenu, GeoparkTogglesListsAndFlight) {
  Valikko v("Geopark");
  Testi& t = *v.t;
  ASSERT_EQ(Testi::kategoriaalku, 3) << "the lists were never ready";
  ASSERT_GT(Testi::Kategoriapainalluskoordinaatit.height, 0);
  // Category 1 came on by itself with its hint; its markers show, the others do not.
  EXPECT_EQ(Testi::valittukategoria, 1);
  EXPECT_EQ(Testi::kategoriaAvuste, 1);
  const int luonto = v.merkki("Luonto"), kulttuuri = v.merkki("Kulttuuri");
  ASSERT_GT(luonto, 0);
  ASSERT_GT(kulttuuri, 0);
  // Markers take up the categories on their next refresh frame (every second frame).
  v.frames(2);
  EXPECT_TRUE(v.merkkiNakyy(luonto));
  EXPECT_FALSE(v.merkkiNakyy(kulttuuri));
  // Its mark is highlighted for the two seconds of the hint, then plain.
  v.frames(1);
  EXPECT_EQ(v.palkki(), (std::vector<std::string>{"tekstuuri_kategoria", "tekstuuri_kategoria_luonto_korostus"}));
  v.eng.clock.advance(2.1);
  v.frames(1);
  EXPECT_EQ(v.palkki(), (std::vector<std::string>{"tekstuuri_kategoria", "tekstuuri_kategoria_luonto"}));

  // A list row of a category that is off opens nothing.
  v.rivi(false, 1);
  EXPECT_EQ(Testi::scrollteksti, 0);
  EXPECT_FALSE(v.listaNakyy());

  // Culture on: its markers come up; then its list opens sorted.
  v.rivi(true, 1);
  EXPECT_EQ(Testi::valittukategoria, 3);
  EXPECT_TRUE(v.merkkiNakyy(kulttuuri));
  v.rivi(false, 1);
  ASSERT_EQ(Testi::scrollteksti, 1);
  EXPECT_TRUE(v.listaNakyy());
  EXPECT_EQ(t.scrolltekstiMille, 2);
  EXPECT_EQ(Testi::KategoriaVaiPaikkahaku, 1);
  EXPECT_EQ(Testi::kategoriailmoitus, "KULTTUURI");
  EXPECT_EQ(v.palkki(), (std::vector<std::string>{"tekstuuri_kategoria", "tekstuuri_kategoria_luonto",
                                                  "tekstuuri_kategoria_kulttuuri_korostus"}));
  const auto rivit = kategorialistanRivit(Hotspotit::GeoparkKulttuuriLista);
  ASSERT_GE(rivit.size(), 2u);
  EXPECT_EQ(lajitteleKategorialista(Hotspotit::GeoparkKulttuuriLista, "fi_FI"), Hotspotit::GeoparkKulttuuriLista);
  for (size_t i = 0; i < rivit.size() && i < 60; ++i) {
    EXPECT_EQ(v.teksti(static_cast<int>(i)), rivit[i].second) << i;
    EXPECT_EQ(t.buttonit_hotspot[i], rivit[i].first) << i;
  }
  if (rivit.size() < 60) {
    EXPECT_FALSE(v.aktiivinen(static_cast<int>(rivit.size())));
  }

  // Another selected category's row switches lists; the same row again closes.
  v.rivi(false, 0);
  EXPECT_EQ(Testi::scrollteksti, 1);
  EXPECT_EQ(t.scrolltekstiMille, 1);
  EXPECT_EQ(Testi::kategoriailmoitus, "LUONTO / GEOLOGIA");
  v.rivi(false, 0);
  EXPECT_EQ(Testi::scrollteksti, 0);
  // Switching a category off while its list is open closes the list and hides its markers.
  v.rivi(false, 1);
  ASSERT_EQ(Testi::scrollteksti, 1);
  v.rivi(true, 1);
  EXPECT_EQ(Testi::scrollteksti, 0);
  EXPECT_EQ(Testi::valittukategoria, 1);
  EXPECT_FALSE(v.merkkiNakyy(kulttuuri));
  v.frames(1);
  EXPECT_FALSE(v.listaNakyy());

  // A press on the map closes an open list only after a second.
  v.rivi(false, 0);
  ASSERT_EQ(Testi::scrollteksti, 1);
  const engine::Vec2 kartalla{600, 40};  // above the panel, clear of the bar and the top buttons
  v.napauta(kartalla);
  EXPECT_EQ(Testi::scrollteksti, 1);
  v.eng.clock.advance(1.1);
  v.napauta(kartalla);
  EXPECT_EQ(Testi::scrollteksti, 0);

  // A place in the list sends the camera to its marker.
  v.rivi(false, 0);
  ASSERT_EQ(Testi::scrollteksti, 1);
  const std::string numero = t.buttonit_hotspot[0];
  ASSERT_TRUE(v.eng.ui.click(*v.obj("Button (0)")));
  EXPECT_EQ(t.buttonajohotspot, v.obj("spritekoe" + numero));
  EXPECT_EQ(t.buttonajo, -1);
  EXPECT_EQ(Testi::scrollteksti, 1);  // the list stays until the flight has started
  v.frames(1);
  EXPECT_EQ(t.malliajo, 5);
  EXPECT_TRUE(t.paikannusajoOnOff);
  EXPECT_EQ(t.haluttuajokohde, v.obj("spritekoe" + numero)->position());
}

TEST(CategoryMenu, ListButtonsFollowTheListAndTheHeadingItsLanguage) {
  Valikko v("Geopark");
  Testi& t = *v.t;
  Hotspotit::GeoparkPalvelutLista = "12#Aittakahvila\n3#Öljymäki\n";
  Hotspotit::sovellusOnline = true;
  kategoria::Asetakategorialistapainikkeet(t, 3);
  EXPECT_EQ(Testi::kategoriailmoitus, "PALVELUT");
  EXPECT_EQ(v.teksti(0), "Aittakahvila");
  EXPECT_EQ(t.buttonit_hotspot[0], "12");
  EXPECT_EQ(v.teksti(1), "Öljymäki");
  EXPECT_EQ(t.buttonit_hotspot[1], "3");
  for (int i = 2; i < 60; ++i) EXPECT_FALSE(v.aktiivinen(i)) << i;  // the last one as well

  // An empty list shows no buttons but still its heading; English and offline.
  Testi::kielivalinta = 2;
  Hotspotit::sovellusOnline = false;
  Hotspotit::GeoparkLuontoLista.clear();
  kategoria::Asetakategorialistapainikkeet(t, 1);
  EXPECT_EQ(Testi::kategoriailmoitus, "NATURE / GEOLOGY (offline)");
  EXPECT_FALSE(v.aktiivinen(0));

  // More places than buttons: the first 60; a category that does not exist changes nothing.
  std::string pitka;
  for (int i = 1; i <= 70; ++i) pitka += std::to_string(i) + "#P" + std::to_string(i) + "\n";
  Hotspotit::GeoparkInfoLista = pitka;
  kategoria::Asetakategorialistapainikkeet(t, 4);
  EXPECT_TRUE(v.aktiivinen(59));
  EXPECT_EQ(v.teksti(59), "P60");
  kategoria::Asetakategorialistapainikkeet(t, 7);
  EXPECT_EQ(Testi::kategoriailmoitus, "INFO POINTS (offline)");
  EXPECT_EQ(v.teksti(59), "P60");

  // A button whose marker does not exist requests no flight.
  t.buttonit_hotspot[0] = "99999";
  Testi::KategoriaVaiPaikkahaku = 1;
  EXPECT_TRUE(kategoria::napsautettuButton(t, "Button (0)"));
  EXPECT_EQ(t.buttonajo, 0);
}

TEST(CategoryMenu, SelkoListsLiftsAndOpensItsNewsPages) {
  Valikko v("Selko");
  Testi& t = *v.t;
  ASSERT_EQ(Testi::kategoriaalku, 3);
  EXPECT_EQ(Testi::valittukategoria, 1);
  // Rows 3 and 4 open the news pages and switch nothing.
  v.rivi(true, 2);
  v.rivi(true, 3);
  EXPECT_EQ(v.eng.device.openedUrls,
            (std::vector<std::string>{kategoria::kSelkoUutiset, kategoria::kSelkoTapahtumat}));
  EXPECT_EQ(Testi::valittukategoria, 1);
  v.rivi(false, 2);  // no third list in Selko
  EXPECT_EQ(Testi::scrollteksti, 0);

  // The lifts' list, and a lift flown to even without the category flag.
  v.rivi(false, 0);
  ASSERT_EQ(Testi::scrollteksti, 1);
  EXPECT_EQ(v.teksti(0), kategorialistanRivit(Hotspotit::GeoparkLuontoLista).at(0).second);
  Testi::KategoriaVaiPaikkahaku = 2;
  ASSERT_TRUE(v.eng.ui.click(*v.obj("Button (0)")));
  EXPECT_EQ(t.buttonajohotspot, v.obj("spritekoe" + t.buttonit_hotspot[0]));
  EXPECT_EQ(t.buttonajo, -1);
}

}  // namespace
