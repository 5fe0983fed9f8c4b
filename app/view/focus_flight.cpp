// Focus flights: the camera glides to a point of interest (own marker, a geopark sub-area,
// the whole model, a hotspot, a found place) and then hands over to what happens there.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/hooks.hpp"
#include "app/view/view.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace view {

namespace {

// The order is fixed: malliajo 1 to 3 picks the name at malliajo - 1.
const char* const kOsamallit[] = {"Virvajoki", "Ruvaska", "Selus"};

// Asked again on each flight step, so the end point follows a target that moves. B points
// backwards from the view, so the camera ends up at a set distance with the target ahead and its
// direction unchanged.
engine::Vec3 lennonKohde(Testi& t) {
  const engine::Vec3 B = -t.MyCamera->forward(), U = t.MyCamera->up();
  switch (t.malliajo) {
    case 0: {
      const float d = engine::Vec3::distance(t.MyCamera->position(), t.skimaster->position());
      const engine::Vec3 pallo = t.pallo ? t.pallo->position() : t.skimaster->position();
      // The lift along the camera's up axis shrinks with the distance: 50 units at the start
      // distance, 25 at half of it, and no less than 20.
      return pallo + B * t.pidetaanpalloetaisyys + U * std::max(20.f, 50 * d / t.kameraetaisyysalussa);
    }
    case 1:
    case 2:
    case 3: {
      engine::Object* osa = t.object().scene()->find(kOsamallit[t.malliajo - 1]);
      // The wanted point is in the sub-area's own coordinates; if the object is not found, the
      // point is used as it is.
      const engine::Vec3 p = osa ? osa->transformPoint(t.haluttuajokohde) : t.haluttuajokohde;
      return p + B * feel::kLentoOsamalli;
    }
    case 4: return t.haluttuajokohde + B * t.orvantoAjoetaisyys;
    case 5: {
      const engine::Vec3 p = t.buttonajohotspot ? t.buttonajohotspot->position() : t.haluttuajokohde;
      return p + B * feel::kLentoKohde;
    }
    default: return t.haluttuajokohde + B * feel::kLentoKohde;
  }
}

// The running flag is cleared first. The branches may then ask for another flight, which
// lennonAloitus starts.
void lennonLoppu(Testi& t) {
  const float n = nyt(t);
  t.paikannusajoOnOff = false;
  t.paikannusajoLoppuaika = n;
  t.etsikeskikohta = true;
  switch (t.malliajo) {
    case 0: {
      const engine::Vec3 nyky = t.pallo ? t.pallo->localPosition() : engine::Vec3{};
      // Local positions are compared, so a movement of the marker's parent does not count as the
      // marker moving.
      const engine::Vec3 ero = nyky - t.paikannusajoPalloAlkuSijainti;
      const bool liikkui = std::fabs(ero.x) > 1 || std::fabs(ero.y) > 1 || std::fabs(ero.z) > 1;
      // The marker moved while flying: fly again to where it is now.
      if (liikkui && !t.halutaanpainallusajo1) t.extrakohdistus = true;
      else t.etsikeskikohtaPallo = true;
      break;
    }
    case 1:
    case 2:
    case 3:
      t.GeoparkMallienNakyvyys(t.malliajo);
      t.malliajo = 0;
      break;
    case 4:
      t.GeoparkMallienNakyvyys(0);
      t.malliajo = 0;
      break;
    case 5:
      t.malliajo = 0;
      t.etsikeskikohtaHotspot = t.buttonajohotspot ? t.buttonajohotspot->position() : t.haluttuajokohde;
      hooks::hotspotLennonLoppu(t);
      break;
    default: {
      const engine::Vec3 loppu = t.haluttuajokohde - t.MyCamera->forward() * feel::kLentoKohde;
      // Farther than 20 units away, malliajo keeps its value, so the new flight is of the same
      // kind and comes back to this test.
      if (engine::Vec3::distance(t.MyCamera->position(), loppu) <= feel::kLentoPerilla) {
        t.malliajo = 0;
      } else {
        // The model may have moved meanwhile: aim at the place where it is now.
        t.halutaanpainallusajo = true;
        // hakuapupaikka is in the model's coordinates, so transforming it again gives the place's
        // present position.
        t.haluttuajokohde = t.rinnoramuuttuja->transformPoint(t.hakuapupaikka);
      }
      break;
    }
  }
}

}  // namespace

// Moves the camera one step and tells whether the flight goes on; the step that lands returns
// false unless the flag is raised again. The clock grows by 2 per second up to 5, so a flight
// takes about 2.5 seconds.
bool kohdistusLentoAskel(Testi& t) {
  if (!t.paikannusajoOnOff) return false;
  // Kept aside because lennonLoppu may set malliajo to 0 before the kind is needed below.
  const int laji = t.malliajo;
  const float aika = dt(t);
  t.paikannusAjoDeltaAjat += 2 * aika;
  const engine::Vec3 T = lennonKohde(t);
  // The step is a share of the way left and grows with the clock: in a 0.02 s frame it is 2 % at
  // clock 1 and 8 % at clock 4.
  t.paikAjoCurrPosi = engine::Vec3::lerp(t.MyCamera->position(), T, aika * t.paikannusAjoDeltaAjat);
  t.MyCamera->setPosition(t.paikAjoCurrPosi);
  if (laji == 5 && nyt(t) > t.halutaanpainallusajoAika + feel::kLentoListaSulku) Testi::scrollteksti = 0;
  if (t.paikannusAjoDeltaAjat >= feel::kLentoKello) {
    lennonLoppu(t);
    if (laji != 0) t.mallinakyvyysmuutos = true;
  }
  return t.paikannusajoOnOff;
}

// Measures how far the terrain is at the middle of the screen, so that the flight to the marker
// keeps that distance. A hit at 700 is kept; one at 1600, or no hit, leaves 1000. The flight
// itself waits for lennonAloitus, which reads kohdistusPainettu.
void kohdistusPainallus(Testi& t) {
  t.painettupainike = 0;
  const engine::Ray ray = kamera(t).screenPointToRay(
      {static_cast<float>(leveys(t) / 2), static_cast<float>(korkeus(t) / 2), 0});
  float etaisyys = feel::kLentoPalloOletus;
  if (engine::Object* iso = t.object().scene()->find("Isomalli_Mesh")) {
    std::vector<engine::Collider*> cs = iso->collidersInChildren();
    for (engine::Collider* c : cs) c->enabled = true;
    engine::RaycastHit hit;
    if (engine::physics::raycast(cs, ray, hit, feel::kSadeMaksimi)) {
      const float d = engine::Vec3::distance(t.MyCamera->position(), hit.point);
      if (d < feel::kLentoPallo) etaisyys = d;
    }
  }
  t.pidetaanpalloetaisyys = etaisyys;
  t.keltAlapainike = 1;
  t.keltAlapainikeAika = nyt(t) + t.keltaviiveaika;
  t.kohdistusPainettu = true;
}

void lennonAloitus(Testi& t) {
  const float n = nyt(t);
  // A waiting hotspot press becomes an ordinary flight request of kind 5; buttonajo goes to 0 so
  // that it is taken once.
  if (t.buttonajo == -1 && (onPainos("Geopark") || onPainos("Selko")) && t.buttonajohotspot) {
    t.malliajo = 5;
    t.buttonajo = 0;
    t.haluttuajokohde = t.buttonajohotspot->position();
    t.halutaanpainallusajoAika = n;
    t.halutaanpainallusajo = true;
  }
  const bool aloita = t.kohdistusPainettu || t.extrakohdistus || t.halutaanpainallusajo;
  if (!aloita) return;
  t.kohdistusPainettu = false;
  t.extrakohdistus = false;
  // Copied before the request is cleared below, as lennonLoppu needs it to tell a flight to a
  // chosen place from one to the marker.
  t.halutaanpainallusajo1 = t.halutaanpainallusajo;
  if (t.pallo) {
    if (t.halutaanpainallusajo) {
      const engine::Vec3 oma = t.pallo->position();
      // The marker visits the target just to have the place expressed in its parent's coordinates,
      // and is then put back.
      t.pallo->setPosition(t.haluttuajokohde);
      t.paikannusajoPalloAlkuSijainti = t.pallo->localPosition();
      t.pallo->setPosition(oma);
    } else {
      t.paikannusajoPalloAlkuSijainti = t.pallo->localPosition();
    }
  }
  t.paikannusAjoAlkuaika = n;
  // The clock must restart from 0, or a new flight would end on its first step.
  t.paikannusAjoDeltaAjat = 0;
  t.halutaanpainallusajo = false;
  t.paikannusajoOnOff = true;
}

}  // namespace view
