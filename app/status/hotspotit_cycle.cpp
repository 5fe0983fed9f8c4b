// The update cycle: trigger and watchdog, the run's steps and waits, and the processing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/status/category_lists.hpp"
#include "app/status/edition_slots.hpp"
#include "app/status/hotspotit.hpp"
#include "app/status/server_time.hpp"
#include "app/status/server_variables.hpp"
#include "app/status/slot1_choice.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"

namespace {

constexpr float kHiihtoJakso = 60;   // seconds between cycles in the ski editions
constexpr float kVahtikoiraLisa = 5;  // a released cycle is retried this much later

Painos painos() { return painosAvaimesta(Muuttujat::asiakas.value_or("")); }

float nyt(const engine::Engine& eng) { return eng.clock.realtimeSinceStartup(); }

void sovellaMuuttujat(const PalvelinmuuttujaTulos& t) {
  using M = Muuttujat;
  using P = Palvelinmuuttuja;
  for (const auto& [kentta, arvo] : t.arvot) {
    switch (kentta) {
      case P::center_n: M::center_n = arvo; break;
      case P::center_e: M::center_e = arvo; break;
      case P::ero_N: M::ero_N = arvo; break;
      case P::ero_E: M::ero_E = arvo; break;
      case P::ero_n: M::ero_n = arvo; break;
      case P::ero_e: M::ero_e = arvo; break;
      case P::N_muutosapuluku1: M::N_muutosapuluku1 = arvo; break;
      case P::E_muutosapuluku1: M::E_muutosapuluku1 = arvo; break;
      case P::N_muutosapuluku2: M::N_muutosapuluku2 = arvo; break;
      case P::E_muutosapuluku2: M::E_muutosapuluku2 = arvo; break;
      case P::palvelinmuuttujatlukuaika: M::palvelinmuuttujatlukuaika = arvo; break;
      case P::geoparkhotspotaika: M::geoparkhotspotaika = arvo; break;
      case P::yetipyorityskerroin: TestiJaetut::yetipyorityskerroin = arvo; break;
      case P::pinchzoomausnopeus: TestiJaetut::pinchzoomausnopeus = arvo; break;
      case P::yetisormietaisyys: {
        // A value beyond int's range would be undefined to convert; clamp it instead.
        constexpr float lo = static_cast<float>(std::numeric_limits<int>::min());
        constexpr float hi = 2147483520.0f;  // the largest float below 2^31
        TestiJaetut::yetisormietaisyys = std::isfinite(arvo) ? static_cast<int>(std::fmin(std::fmax(arvo, lo), hi)) : 0;
        break;
      }
    }
  }
}

bool onnistunutLataus(const engine::Download& d) {
  // Anything but a whole 200 answer (a local file has no status) is an error page or worse.
  return d.done && !d.error && (d.status == 200 || (d.status == 0 && d.url.starts_with("file:")));
}

// Whether a slot's download replaces what the slot showed: a whole answer that reads as the
// slot's file. A text without any of the slot's records (noise, a stray page) counts only
// when the text it would replace had none either.
bool latausKelpaa(bool onnistui, const std::string& teksti, const std::string& edellinen, Painos p, int slot,
                  const SlotinAvaimet& avaimet) {
  if (!onnistui) return false;
  if (p == Painos::Geopark && slot == 1)
    return teksti.find("geopark") != std::string::npos && luetaanHotspottiedostona(teksti + "*", avaimet);
  return sisaltaaTietueen(teksti, avaimet) || !sisaltaaTietueen(edellinen, avaimet);
}

}  // namespace

MerkinKentat& Hotspotit::merkki(int n) {
  if (MerkinKentat* m = Merkkihakemisto::kentat(n)) return *m;
  static MerkinKentat vara;
  vara = MerkinKentat{};
  return vara;
}

void Hotspotit::reset() {
  lukukesken = false;
  hotspotPaivAika = 0;
  vainKategoriaListat = false;
  paikkatiedotluettu = false;
  hotspotitKategoriaMuistilista.clear();
  geoparkhotspotitKertaalleenLuettu = false;
  sovellusOnline = false;
  GeoparkLuontoLista.clear();
  GeoparkKulttuuriLista.clear();
  GeoparkPalvelutLista.clear();
  GeoparkInfoLista.clear();
  hotspotmaara = 0;
  hissiviivatasetettu = false;
  tuulinuoliZetaisyys = 0;
  tuulikallistustauko = false;
  for (std::string& t : slotinViimeisinTeksti) t.clear();
}

void Hotspotit::tyhjennaMerkki(int n) {
  MerkinKentat& m = merkki(n);
  const bool flip = m.tuulilukemaflip;
  const float kallistus = m.tuulinuolikallistuspoikkeama;
  m = MerkinKentat{};
  m.tuulilukemaflip = flip;
  m.tuulinuolikallistuspoikkeama = kallistus;
}

void Hotspotit::hotspotkielivaihto() {
  if (engine::Engine* eng = engine::Engine::current()) hotspotPaivAika = nyt(*eng);
}

void Hotspotit::update() {
  engine::Engine* eng = engine();
  if (!eng) return;
  if (!aloitettu) {
    if (!TestiJaetut::testi_start) return;
    aloitettu = true;
    hStart();
  }
  const float t = nyt(*eng);
  if (lukukesken && t > hotspotPaivAika) {
    lukukesken = false;
    hotspotPaivAika = t + kVahtikoiraLisa;
  }
  if (lukukesken) return;
  // The variables due time only moves where the variables are read; elsewhere a run started
  // for it would stop at its due check at once, so it is not started every frame.
  const bool muuttujatLuetaan = painos() == Painos::Geopark && Muuttujat::palvelinmuuttujatlukuaika > 0;
  if (t > hotspotPaivAika || (muuttujatLuetaan && t > muuttujattiedostonlukuaika))
    eng->tasks.start(paivitaHotspotit(), "paivitaHotspotit");
}

engine::Task Hotspotit::paivitaHotspotit() {
  engine::Engine* eng = engine();
  if (!eng || object().name != "Tekstinesittely") co_return;
  tuulikallistustauko = false;
  lukukesken = true;
  const Painos p = painos();
  const bool geopark = p == Painos::Geopark;
  const bool vainListat = vainKategoriaListat;
  if (geopark && !paikkatiedotluettu) {
    paikkatiedotluettu = true;
    if (kaynnistaPaikkatiedot) kaynnistaPaikkatiedot(*this);
  }
  if (geopark && !vainListat && nyt(*eng) > muuttujattiedostonlukuaika && Muuttujat::palvelinmuuttujatlukuaika > 0) {
    muuttujattiedostonlukuaika = nyt(*eng) + Muuttujat::palvelinmuuttujatlukuaika;
    auto d = eng->web.get(palvelinmuuttujaPolku(eng->settings.getInt("yetitabletti", 0)));
    co_await engine::waitFor(d);
    PalvelinmuuttujaTulos t = luePalvelinmuuttujat(d->text());
    sovellaMuuttujat(t);
    if (t.kesken) {
      engine::logWarning(t.virhe);
      co_return;
    }
  }
  if (!vainListat) {
    if (nyt(*eng) < hotspotPaivAika) {
      lukukesken = false;
      co_return;
    }
    hotspotPaivAika = nyt(*eng) + (geopark ? Muuttujat::geoparkhotspotaika : kHiihtoJakso);
  }
  rinneaikanum = -1;
  rinneaika = "1100";
  auto aika = eng->web.get(Muuttujat::urlaika.value_or(""));
  co_await engine::waitFor(aika);
  Palvelinaika a = lueAika(aika->text());
  if (a.pvm) apurinnepvm = *a.pvm;
  if (a.rinneaika) rinneaika = *a.rinneaika;
  rinneaikanum = a.rinneaikanum;
  if (geopark) {
    rinneaikanum = 1100;
    rinneaika = "1100";
  } else if (rinneaikanum == -1) {
    engine::logInfo("status: no server time; the watchdog retries the cycle");
    co_return;
  }
  const auto slots = editionSlots();
  // A slot the edition gives no address is not asked for: it has no records, and no failure.
  auto hae = [&](int i) { return slots[i].osoite.empty() ? nullptr : eng->web.get(slots[i].osoite); };
  std::array<std::shared_ptr<engine::Download>, 6> d;
  d[0] = hae(0);
  if (!vainListat) {
    if (d[0]) co_await engine::waitFor(d[0]);
    lukukesken = false;
    if (geopark && geoparkhotspotitKertaalleenLuettu) {
      // Not processed again, but whether the server still answers is what the user is told.
      sovellusOnline = d[0] && latausKelpaa(onnistunutLataus(*d[0]), d[0]->body, "", p, 1, slots[0].avaimet);
      co_return;
    }
  }
  for (int i = 1; i < 6; ++i) {
    d[i] = hae(i);
    if (d[i]) co_await engine::waitFor(d[i]);
  }
  std::array<std::string, 6> tekstit;
  std::array<bool, 6> onnistui;
  for (int i = 0; i < 6; ++i) {
    onnistui[i] = !d[i] || onnistunutLataus(*d[i]);
    if (d[i] && onnistui[i]) tekstit[i] = d[i]->body;
  }
  kasitteleTekstit(tekstit, onnistui);
}

void Hotspotit::kasitteleTekstit(const std::array<std::string, 6>& lataukset, const std::array<bool, 6>& onnistui) {
  engine::Engine* eng = engine();
  if (!eng) return;
  const Painos p = painos();
  const bool geopark = p == Painos::Geopark;
  const auto slots = editionSlots();
  std::array<SlotinAvaimet, 6> avaimet;
  for (int i = 0; i < 6; ++i) avaimet[i] = slots[i].avaimet;

  Slot1Syote s1;
  s1.painos = p;
  s1.vainKategoriaListat = vainKategoriaListat;
  s1.lataus = lataukset[0];
  s1.kelpaa = latausKelpaa(onnistui[0], lataukset[0], hotspotitKategoriaMuistilista, p, 1, avaimet[0]);
  s1.muistilista = hotspotitKategoriaMuistilista;
  s1.tallennettu = eng->settings.getString("hotspottiedosto", "");
  s1.pakattu = [eng] { return eng->resources.text("geopark_hotspots").value_or(""); };
  Slot1Valinta v = valitseSlot1Teksti(s1);
  engine::logDebug(v.loki);
  hotspotitKategoriaMuistilista = v.muistilista;
  if (v.ladattu) geoparkhotspotitKertaalleenLuettu = true;
  if (v.tallenna) {
    // The copy and its date are one fact: a crash between them must not pair a file with
    // another file's date.
    eng->settings.commit(
        engine::SettingsBatch().setString("hotspottiedosto", v.teksti).setString("hotspottiedostopvm", apurinnepvm));
  }
  if (v.online == Slot1Valinta::Online::Paalle) sovellusOnline = true;
  if (v.online == Slot1Valinta::Online::Pois) sovellusOnline = false;

  std::array<std::string, 6> tekstit;
  tekstit[0] = v.teksti;
  for (int i = 0; i < 6; ++i) {
    // A failed slot shows what it showed: its last good text, not an empty one.
    const bool kelpaa = i == 0 ? s1.kelpaa
                               : latausKelpaa(onnistui[i], lataukset[i], slotinViimeisinTeksti[i], p, i + 1, avaimet[i]);
    if (i > 0 && kelpaa) slotinViimeisinTeksti[i] = lataukset[i];
    if (i > 0) tekstit[i] = slotinViimeisinTeksti[i] + "*";
    // The geopark's other slots carry nothing; slot 1 speaks for itself in the choice.
    if (!kelpaa && !vainKategoriaListat && (i == 0 || !geopark)) {
      engine::logInfo("status: slot " + std::to_string(i + 1) + " not usable; it keeps what it showed");
      if (i > 0) sovellusOnline = false;
    }
  }

  LukuAsetukset a;
  a.painos = p;
  a.kielivalinta = TestiJaetut::kielivalinta;
  a.kieli = eng->settings.getInt("kieli", TestiJaetut::kielivalinta);
  a.rinneaikanum = rinneaikanum;
  a.vainKategoriaListat = vainKategoriaListat;
  a.hotspotitviivatNakyvissa = TestiJaetut::hotspotitviivatNakyvissa;
  const std::string& malli = eng->device.profile.model;
  a.iosLaite = malli.find("iPad") != std::string::npos || malli.find("iPhone") != std::string::npos;

  Kasittelytulos r =
      ::kasitteleTekstit(tekstit, avaimet, a, [this](const MerkkiTietue& m) { return sovellaTietue(m); });
  for (const std::string& rivi : r.varoitukset) engine::logWarning(rivi);
  tuulikallistustauko = false;
  for (const MerkkiTietue& m : r.tietueet) {
    if (m.pidetty) merkki(m.n).maaraindeksi = m.n;
  }
  piilotaTayttamattomat(r, std::max(hotspotmaara, 1));
  hotspotmaara = r.hotspotmaara;
  tuulimittarimaara = r.tuulimittarimaara;
  hissiviivatasetettu = true;
  lukukesken = false;
  if (geopark || p == Painos::Selko) {
    GeoparkLuontoLista = r.listat.luonto;
    GeoparkKulttuuriLista = r.listat.kulttuuri;
    GeoparkPalvelutLista = r.listat.palvelut;
    GeoparkInfoLista = r.listat.info;
    if (Testi::kategoriaalku == 0) Testi::kategoriaalku = 1;
  }
  if (geopark) {
    const std::string& locale = eng->device.profile.locale;
    for (std::string* l : {&GeoparkLuontoLista, &GeoparkKulttuuriLista, &GeoparkPalvelutLista, &GeoparkInfoLista})
      *l = lajitteleKategorialista(*l, locale);
  }
  vainKategoriaListat = false;
  engine::Scene& scene = *object().scene();
  auto palauta = [&](int k) {
    if (engine::Object* nuoli = scene.find("nuoli" + std::to_string(k))) nuoli->setLocalPosition({0, 0, 0});
  };
  for (int k = tuulimittarimaara + 1; k <= 99; ++k) palauta(k);
  // The arrow of a meter that was not kept has no marker to stand by.
  for (const MerkkiTietue& m : r.tietueet) {
    if (m.tuuliK > 0 && !m.pidetty) palauta(m.tuuliK);
  }
}
