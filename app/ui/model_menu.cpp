// The geopark's model choice: the geopark button with the badge of the shown sub-area, the
// three-part menu (a strip above the bottom bar in portrait, a column at the right edge in
// landscape), and its presses, which show a sub-area at once when the camera is near it and
// fly there otherwise.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/ui/feel.hpp"
#include "app/ui/menu.hpp"
#include "app/ui/texts.hpp"
#include "app/view/view.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/scene.hpp"

namespace ui {

namespace {

constexpr int kEnsimmainen = 9, kGeopark = 12;
const char* const kOsaAlueet[] = {"Virvajoki", "Ruvaska", "Selus"};
constexpr float kRuvaskaNosto = 150;  // the second sub-area's own position lies in a valley

// 1..3 for the sub-area shown, 0 for the whole model.
int naytettava() {
  const std::string& nyt = Muuttujat::NytMalli ? *Muuttujat::NytMalli : teksti::kTyhja;
  for (int i = 0; i < 3; ++i)
    if (nyt == kOsaAlueet[i]) return i + 1;
  return 0;
}

// The screen centre's ray against the colliders below `nimi`, each switched on first.
bool keskiSade(Testi& t, const char* nimi, engine::RaycastHit& osuma) {
  engine::Object* o = t.object().scene()->find(nimi);
  if (!o) return false;
  std::vector<engine::Collider*> cs = o->collidersInChildren();
  for (engine::Collider* c : cs) c->enabled = true;
  const engine::Ray ray = view::kamera(t).screenPointToRay(
      {static_cast<float>(view::leveys(t)) / 2, static_cast<float>(view::korkeus(t)) / 2, 0});
  return engine::physics::raycast(cs, ray, osuma, feel::kMalliSade);
}

void lenna(Testi& t, float nyt, int laji, engine::Vec3 kohde) {
  t.halutaanpainallusajo = true;
  t.malliajo = laji;
  t.haluttuajokohde = kohde;
  t.halutaanpainallusajoAika = nyt;
}

void osaAlueelle(Valikko& v, int n) {
  Testi& t = v.t;
  const char* nimi = kOsaAlueet[n - 1];
  Muuttujat::NytMalli = nimi;
  view::naytetytNimetPois(t);
  engine::RaycastHit osuma;
  const std::string joukko = std::string(nimi) + "Meshjoukko";
  const bool osui = keskiSade(t, joukko.c_str(), osuma);
  const engine::Vec3 kamera = t.MyCamera->position();
  if (osui && engine::Vec3::distance(kamera, osuma.point) <= feel::kMalliLahella) {
    t.GeoparkMallienNakyvyys(n);
    return;
  }
  t.GeoparkMallienNakyvyys(-n);
  engine::Object* osa = t.object().scene()->find(nimi);
  if (!osa) return;
  // From the start pose the whole sub-area is the target, whatever the centre shows.
  engine::Vec3 kohde;
  if (osui && !(kamera == t.alkukamerasijainti))
    kohde = osa->inverseTransformPoint(osuma.point);
  else
    kohde = osa->inverseTransformPoint(osa->position() + (n == 2 ? osa->up() * kRuvaskaNosto : engine::Vec3{}));
  lenna(t, v.nyt, n, kohde);
}

void kokomalliin(Valikko& v) {
  Testi& t = v.t;
  Muuttujat::NytMalli = "Orvanto";
  view::naytetytNimetPois(t);
  engine::RaycastHit osuma;
  t.GeoparkMallienNakyvyys(0);
  if (keskiSade(t, "Isomalli_Mesh", osuma)) {
    if (engine::Vec3::distance(t.MyCamera->position(), osuma.point) <= feel::kKokomalliLahella) {
      t.orvantoAjoetaisyys = feel::kKokomalliLahella;
      lenna(t, v.nyt, 4, osuma.point);
    }
    return;
  }
  t.orvantoAjoetaisyys = engine::Vec3::distance(t.alkukamerasijainti, t.alkurinnesijainti);
  lenna(t, v.nyt, 4, t.rinnoramuuttuja->position());
}

}  // namespace

void geoparkpainike(Valikko& v) {
  Testi& t = v.t;
  const Asettelu& a = v.a;
  const float cw = a.C.width;
  const engine::GuiRect r{a.S.x + a.S.width - v.px(10) - 3 * cw,
                          std::min(a.C.height + v.px(10),
                                   a.C.height - v.px(10) - a.L.height + std::fabs(1.1f * t.asetusvieritysvaihe) / a.k),
                          a.S.y - a.h + 3 * cw, 3 * cw * 481 / 867};
  t.Geoparkpainalluskoordinaatit = r;
  if ((t.extrapainikkeetnakyvissa && !Testi::extraalku) || Testi::ohjenakyvissa) return;
  v.gui.imageButton(r, t.tekstuuri_geopark, &t.tyylit.kuva);
  const std::string* merkit[] = {&t.tekstuuri_virvaj_orv, &t.tekstuuri_ruvaska_orv, &t.tekstuuri_selus_orv};
  if (const int n = naytettava()) v.gui.drawTexture(r, *merkit[n - 1]);
}

void mallivalikko(Valikko& v) {
  Testi& t = v.t;
  const Asettelu& a = v.a;
  const bool pysty = a.W < a.H;
  const float cw = a.C.width;
  const engine::GuiRect r = pysty ? engine::GuiRect{a.cx - v.px(175), a.Yb - v.px(180), v.px(350), v.px(60)}
                                  : engine::GuiRect{a.S.x + a.S.width - 2 * cw, a.H / 2.f - 0.75f * cw, 2 * cw, 2.4f * cw};
  t.mallivalikkopainikekoordinaatit = r;
  if (Testi::scrollteksti != 0) return;
  v.gui.imageButton(r, pysty ? t.tekstuuri_mallivalikko : t.tekstuuri_mallivalikko_pysty, &t.tyylit.kuva);
  const std::string* korostus[2][3] = {
      {&t.tekstuuri_virvajokimallipainike_pysty, &t.tekstuuri_ruvaskamallipainike_pysty,
       &t.tekstuuri_selussaarimallipainike_pysty},
      {&t.tekstuuri_virvajokimallipainike, &t.tekstuuri_ruvaskamallipainike, &t.tekstuuri_selussaarimallipainike}};
  if (const int n = naytettava()) v.gui.drawTexture(r, *korostus[pysty ? 1 : 0][n - 1]);
}

void mallipainallukset(Valikko& v) {
  Testi& t = v.t;
  const int p = t.painettupainike;
  if (p < kEnsimmainen || p > kGeopark) return;
  t.malliajovaihe = 0;
  t.painettupainike = 0;
  const int n = p - kEnsimmainen + 1;
  if (p != kGeopark && n != naytettava())
    osaAlueelle(v, n);
  else
    kokomalliin(v);
}

}  // namespace ui
