// The own marker's placement: a changed position text becomes model plane coordinates, and a
// vertical ray through them puts the ball on the terrain (or hides it where there is none).
#include <utility>

#include "app/config/geo.hpp"
#include "app/config/muuttujat.hpp"
#include "app/controller/scene_helpers.hpp"
#include "app/controller/testi.hpp"
#include "app/location/location.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace location {

namespace {

constexpr float kLuotainKorkeus = 10000;  // ray start above the model plane, model units
constexpr float kLuotainPituus = 20000;   // world units
const engine::Vec3 kLuotainParkki{0, -20, 0};

void muunnos(Testi& t) {
  t.viimkepsikoord = t.halkepsikoord;
  const std::optional<Pari> pari = jaaPari(t.halkepsikoord.value_or(""), true);
  if (!pari) {
    t.foundS1 = -1;
    return;
  }
  t.foundS1 = static_cast<int>(pari->pilkku);
  t.apueka = pari->eka;
  t.aputoka = pari->toka;
  t.N = Testi::muunnaDesimaaliksi(t.apueka);
  t.E = Testi::muunnaDesimaaliksi(t.aputoka);
  if (swapIfLongitudeFirst(t.N, t.E, Muuttujat::NE_avainluku)) std::swap(t.apueka, t.aputoka);
  t.viimkepsiPohj = t.apueka;
  t.viimkepsiIta = t.aputoka;
  t.viimkepsiaikaleima = t.halkepsiaikaleima;
  t.viimkepsihortarkkuus = t.halkepsihortarkkuus;
  t.viimkepsivertarkkuus = t.halkepsivertarkkuus;
  const GeoModelPoint p = geoToModel(Muuttujat::geoRecord(), t.N, t.E, t.kerroin_n, t.kerroin_e);
  t.n = p.z;
  t.e = p.x;
  t.wantedkoord = lukuTeksti(t.n) + "," + lukuTeksti(t.e);
}

void sijoitus(Testi& t) {
  t.viimwantedkoord = t.wantedkoord;
  const std::optional<Pari> pari = jaaPari(t.wantedkoord.value_or(""), false);
  if (!pari || !t.quadt || !t.pallo || !t.rinnoramuuttuja) return;
  const float n = Testi::muunnaDesimaaliksi(pari->eka);
  const float e = Testi::muunnaDesimaaliksi(pari->toka);

  const engine::Vec3 paikallinen{e, kLuotainKorkeus, n};
  t.quadt->setLocalPosition(paikallinen);
  const engine::Ray sade(t.object().transformPoint(paikallinen), -t.rinnoramuuttuja->up());
  t.quadt->setPosition(kLuotainParkki);
  t.pallo->setPosition(sade.origin);

  t.raycastosuma = false;
  engine::RaycastHit osuma;
  const std::string& malli = Muuttujat::NytMalli.value_or("");
  if (Muuttujat::asiakas == "Geopark" && malli != "Orvanto") {
    if (const engine::Object* osa = t.object().scene()->find(malli))
      t.raycastosuma = engine::physics::raycast(osa->collidersInChildren(), sade, osuma, kLuotainPituus);
  }
  if (!t.raycastosuma)
    t.raycastosuma = engine::physics::raycast(t.IsomalliColliderjoukko, sade, osuma, kLuotainPituus);

  if (!t.raycastosuma) {
    engine::logDebug("ei osumaa nyt");
    piilota(t.pallo);
    piilota(t.apupallo);
    return;
  }
  nayta(t.pallo);
  nayta(t.apupallo);
  t.pallo->setPosition(osuma.point);
  // My Location asked to see the position: the first fix on the terrain takes the view there.
  if (Testi::kameraAjoOmaanSijaintiin && t.paikannusOnOff) {
    Testi::kameraAjoOmaanSijaintiin = false;
    t.extrakohdistus = true;
  }
  engine::logDebug("Pallon korkeuskohta " +
                   lukuTeksti(t.rinnoramuuttuja->inverseTransformPoint(t.pallo->position()).y));
}

}  // namespace

void omaMerkkiPaikalleen(Testi& t) {
  if (t.viimkepsikoord != t.halkepsikoord) muunnos(t);
  // After a geopark model change a shown marker follows the model now shown, every frame.
  if (t.wantedkoord != t.viimwantedkoord || (t.mallivaihtunut && nakyvissa(t.pallo))) sijoitus(t);
}

}  // namespace location
