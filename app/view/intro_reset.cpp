// The opening flight into the start view, and the return to the start pose (requested by
// the GUI pass, finished by the next frame step).
#include "app/config/muuttujat.hpp"
#include "app/controller/scene_helpers.hpp"
#include "app/controller/testi.hpp"
#include "app/status/hotspotit.hpp"
#include "app/view/feel.hpp"
#include "app/view/hooks.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"

namespace view {

void introLento(Testi& t) {
  const float n = nyt(t);
  switch (Testi::alunkiertotie) {
    case 0:
      Testi::kaukokamerapaikka = t.MyCamera->position();
      Testi::alunkiertotie = 1;
      Testi::alunkiertotieAika = n + feel::kIntroOdotus;
      break;
    case 1:
      if (n > Testi::alunkiertotieAika) {
        Testi::kaukokamerapaikka = t.MyCamera->position();
        Testi::alunkiertotie = 2;
        Testi::alunkiertotieAika = n + feel::kIntroLento;
      }
      break;
    case 2:
      if (n < Testi::alunkiertotieAika) {
        const float u = 1 - (Testi::alunkiertotieAika - n) / feel::kIntroLento;
        t.MyCamera->setPosition(engine::Vec3::lerp(Testi::kaukokamerapaikka, t.alkukamerasijainti, u));
        t.rinnoramuuttuja->rotate(engine::Vec3::up(), -t.alkupyoraytysmaara * dt(t) / feel::kIntroLento,
                                  engine::Space::Self);
      } else {
        Testi::alunkiertotie = 3;
      }
      break;
    default:
      break;
  }
}

void naytetytNimetPois(Testi& t) {
  t.naytNimet.clear();
  t.naytNimetAika.clear();
  t.naytNimetPaikka.clear();
  t.naytNimetTyyppi.clear();
}

void kotiPyynto(Testi& t) {
  const float n = nyt(t);
  Testi::scrollteksti = 0;
  if (onPainos("Geopark") || onPainos("Selko")) t.asetusvieritysvaihe = -t.asetusvieritysvaihe;
  t.paikannusajoOnOff = false;
  t.extrakohdistus = false;
  Testi::rinteenkompassilukema = Muuttujat::rinteenkompassilukema;
  Testi::rinteenkallistuslukema = Muuttujat::rinteenkallistuslukema;
  Testi::kompassiOnOff = false;
  Testi::mittausOnOff = false;
  t.monimittaus = false;
  t.paikannusOnOff = false;
  t.raahausOnOff = t.todellinenraahausOnOff = true;
  t.paikannusVaistuuri = true;
  piilota(t.pallo);
  piilota(t.apupallo);  // its core, shown and hidden with it
  Muuttujat::NytMalli = "Orvanto";
  if (onPainos("Geopark")) {
    naytetytNimetPois(t);
    t.GeoparkMallienNakyvyys(0);
  }
  hooks::kotiMuut(t);
  Hotspotit::hotspotkielivaihto();  // back at the overview: the markers' texts are read again
  if (t.pallo) t.pallo->setRotation(t.pallokulmat);
  t.sadetaViiveella = n - 0.1f;
  t.kotipainikeaika = n;
  t.skimasterpalautusapu = t.rinnoramuuttuja->inverseTransformPoint(t.originalsadetyspistePos);
}

void viivastettyPalautus(Testi& t) {
  if (t.sadetaViiveella == 0 || nyt(t) < t.sadetaViiveella) return;
  t.sadetaViiveella = 0;
  // Before the first re-centring there is no pivot target: the pivot stays, and the intro
  // stops so that it does not turn the model away from the start pose again.
  if (t.pyorityskeskipisteSadetettyKerran)
    siirraIsantaa(t, t.originalsadetyspistePos, t.originalsadetyspisteRot);
  else
    Testi::alunkiertotie = 3;
  t.rinnoramuuttuja->setPosition(t.alkurinnesijainti);
  t.rinnoramuuttuja->setRotation(t.alkurinnerotaatio);
  t.MyCamera->setPosition(t.alkukamerasijainti);
  t.MyCamera->setRotation(t.alkukamerarotaatio);
  t.skimasterpalautusapu = t.rinnoramuuttuja->inverseTransformPoint(t.skimaster->position());
  t.etsikeskikohta = t.etsikeskikohtapakko = false;
}

}  // namespace view
