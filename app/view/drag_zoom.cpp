// Touch drag and pinch zoom with their glides, and the mouse drag. Dragging and pinching
// move the model root; the camera stays where it is.
#include <cmath>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/gesture_input.hpp"
#include "app/view/gesture_math.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace view {

namespace {

// Zero matches no sign, so an axis without movement starts no drag part.
bool samaMerkki(float a, float b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// One drag part: with a finger the model follows the gesture point, in a glide it follows
// the decaying delta. Returns whether the part ran.
void raahausOsa(Testi& t, const Sormet& s, engine::Vec2 d, bool liikkuu) {
  const float n = nyt(t);
  // The x and y tests in raahausJaPinch can both call this in one frame. A second glide step would
  // add d twice, so the flag set at the end of the first one stops it.
  if (s.maara == 0 && t.liukuKaytetty) return;
  tallennaAsento(t);
  if (s.maara > 0) {
    // The point is worked out from the drag's start, not from the last frame: start 100, finger at
    // 140 and factor 0.5 give 120. A second call in the same frame therefore gives the same point.
    const engine::Vec2 sp = t.raahausXYalku + (t.raahausXYframe - t.raahausXYalku) * t.raahauskerroin;
    const engine::Vec3 p = maailmaan(t, sp, t.apusyvyys);
    t.rinneosumatarkistusalkusijainti = t.apueroMalli + p;
    // The glide sets out from this last finger position.
    t.raahausvaimennusviimeisinXY = t.raahausXYframe;
    tarkistaRinneosuma(t, 0);
  } else {
    const engine::Vec2 sp = t.raahausvaimennusviimeisinXY + d;
    const engine::Vec3 p = maailmaan(t, sp, t.apusyvyys);
    const engine::Vec3 malliKohde = t.apueroMalli + p, isantaKohde = t.apueroMalli1 + p;
    t.raahausvaimennusviimeisinXY += d;
    // The glide point has already moved on, so a step skipped for its length does not stop the
    // glide; the next frame tests a new target.
    if (engine::Vec3::distance(malliKohde, t.rinnoramuuttuja->position()) <= feel::kRaahausLiukuMaxSiirto &&
        engine::Vec3::distance(isantaKohde, t.skimaster->position()) <= feel::kRaahausLiukuMaxSiirto) {
      t.rinneosumatarkistusalkusijainti = malliKohde;
      tarkistaRinneosuma(t, 0);
    }
    t.liukuKaytetty = true;
  }
  pohjaesto(t, true);
  t.etsikeskikohta = true;
  // Renewed while the finger moves, so the half second of glide counts from the last movement.
  if (liikkuu) {
    t.raahausvaimennusaika = n + feel::kRaahausLiuku;
    t.raahausvaimennusDeltaPos = d;
  }
}

void zoomausAskel(Testi& t, const Sormet& s, float kerroin, bool liikkuu) {
  // A density of zero or less would stop or reverse the zoom, so 1 stands in for it.
  const float D = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  float maara = t.touchDelta * Testi::pinchzoomausnopeus * kerroin * D * dt(t);
  // In a glide the time left scales the step, from 0.35 down to 0, so the zoom fades out evenly.
  if (!liikkuu) maara *= Testi::pinchvaimennusaika - nyt(t);
  tallennaAsento(t);
  const float ennen = engine::Vec3::distance(t.MyCamera->position(), t.rinnoramuuttuja->position());
  t.apusyvyys -= maara;
  const engine::Vec2 sp = t.raahausXYalku + (t.raahausXYframe - t.raahausXYalku) * t.raahauskerroin;
  t.rinnoramuuttuja->setPosition(t.apueroMalli + maailmaan(t, sp, t.apusyvyys));
  if (liikkuu) t.etsikeskikohtapakko = t.etsikeskikohtapakkoEinayttoa = true;
  // Pinching out stops where the wheel does: the whole model stays a usable size.
  const bool kauemmas = engine::Vec3::distance(t.MyCamera->position(), t.rinnoramuuttuja->position()) > ennen;
  // A refused step gives back both pose and depth. If the depth stayed changed, the next drag or
  // zoom would place the model from a depth it never reached.
  if (tarkistaRinneosuma(t, 1) || (kauemmas && yliUlosRajan(t))) {
    palautaAsento(t);
    t.apusyvyys += maara;
  }
  pohjaesto(t, false);
  t.etsikeskikohta = true;
  (void)s;
}

}  // namespace

void raahausJaPinch(Testi& t) {
  const engine::Engine& e = *t.engine();
  const Sormet s = lueSormet(t);
  const float n = nyt(t);
  const bool ekaLiikkui = s.maara > 0 && !(s.d0 == engine::Vec2{});
  const bool raahaa = t.raahausOnOff || (Testi::kompassiOnOff && e.device.compass.enabled);
  // A single moving finger counts when dragging is on or the compass is running; two separate
  // fingers count in any mode, since they may be pinching.
  const bool liikkuu = (raahaa && ekaLiikkui) || (s.kaksiErillaan && (ekaLiikkui || !(s.d1 == engine::Vec2{})));
  if (!(liikkuu || n < t.raahausvaimennusaika || n < Testi::pinchvaimennusaika)) return;

  // Fingers or their glide take over here, so a rotation glide and a wheel zoom still running are
  // ended.
  t.rotvaimennusaika = 0;
  t.selainzoomAika = 0;
  t.onkohiirtaliikutettu = true;
  if (!(Testi::kompassiOnOff && !t.raahausOnOff && !s.kaksiErillaan)) t.rottrue = 0;

  engine::Vec2 d, ee;
  if (liikkuu) {
    d = s.d0;
    ee = s.maara >= 2 ? s.d1 : d;
    // The pinch amount is the change in the fingers' distance. Fingers now at x 100 and 300 that
    // moved by -10 and +10 were 180 apart and are 200 apart, so touchDelta is 20.
    if (s.kaksiErillaan && !(s.d0 == engine::Vec2{}) && !(s.d1 == engine::Vec2{})) {
      t.curDist = s.t0.position - s.t1.position;
      t.prevDist = (s.t0.position - s.d0) - (s.t1.position - s.d1);
      t.touchDelta = t.curDist.magnitude() - t.prevDist.magnitude();
    }
  } else if (t.raahausvaimennusaika < Testi::pinchvaimennusaika) {
    // Of the two glides the one that ends later gets the frame; this one carries a stored
    // direction of 1 or -1.
    t.touchDelta = t.pinchvaimennusDelta;
  } else {
    // With both deltas equal, the tests below pass on each axis that still moves.
    d = ee = raahausLiuku(t.raahausvaimennusDeltaPos, t.raahausvaimennusaika - n, t.raahausvaimennuskerroin);
  }

  const bool kallistus = t.kahdensormenkallistusFrame || t.kahdensormenkallistusPaalla;
  // The previous frame's count matters too: when a third finger lifts, that frame is still
  // skipped.
  const bool ohita = kallistus || s.maara > 2 || t.edellinenSormimaara > 2;
  const bool kompassiSormi = Testi::kompassiOnOff && s.maara > 0;
  // Two fingers drag when they go the same way along an axis and differ less across it than they
  // travel. Deltas (8, 1) and (6, 2) pass, as 8 is more than 1. A sideways pinch, (-8, 2) and (8,
  // 2), fails here on the signs and in the y test because 16 is more than 2. With the compass on,
  // a finger on the screen is enough.
  if (!ohita && (kompassiSormi || (samaMerkki(d.x, ee.x) && (std::fabs(d.x) > std::fabs(d.y - ee.y) ||
                                                            std::fabs(d.y - ee.y) < std::fabs(ee.x)))))
    raahausOsa(t, s, d, liikkuu);
  if (!ohita && (kompassiSormi || (samaMerkki(d.y, ee.y) && (std::fabs(d.y) > std::fabs(d.x - ee.x) ||
                                                            std::fabs(d.x - ee.x) < std::fabs(ee.y)))))
    raahausOsa(t, s, d, liikkuu);

  // Pinch zoom; the step scales with the camera's distance to the pivot.
  if (!kallistus) {
    // Relative to the start distance: at half of it the zoom step halves, and the factor stays
    // between 0.2 and 2.
    const float r = engine::Vec3::distance(t.MyCamera->position(), t.skimaster->position()) / t.kameraetaisyysalussa;
    const float kerroin = std::max(std::min(feel::kZoomKerroinMax, r), feel::kZoomKerroinMin);
    const bool sallittu = !(kaksiSormiKiertoFrame(t) && t.raahausOnOff) && s.maara <= 2 && t.edellinenSormimaara <= 2;
    const bool askeltaa = liikkuu ? s.kaksiErillaan : true;
    int suunta = 0;
    if (sallittu && t.touchDelta > 0) {
      // The limit applies to zooming in. A refused step still sets the direction, but the glide
      // that follows asks the limit again.
      if (saaSuurentaa(t, Muuttujat::zoomraja, feel::kZoomRajaKokomalli)) {
        if (askeltaa) zoomausAskel(t, s, kerroin, liikkuu);
      }
      suunta = 1;
    } else if (sallittu && t.touchDelta < 0) {
      if (askeltaa) zoomausAskel(t, s, kerroin, liikkuu);
      suunta = -1;
    }
    if (suunta != 0 && liikkuu) {
      Testi::pinchvaimennusaika = n + feel::kPinchLiuku;
      // Just the direction is stored, so a fast and a slow pinch glide alike.
      t.pinchvaimennusDelta = static_cast<float>(suunta);
    }
  }
}

void hiiriRaahaus(Testi& t) {
  const engine::Engine& e = *t.engine();
  const engine::Input& in = e.input;
  if (in.touchCount() > 0) return;
  // The right button drags in any mode; the left one needs drag mode or a running compass, and is
  // left alone while measuring.
  const bool vasen = in.getMouseButton(0) && !Testi::mittausOnOff &&
                     (t.raahausOnOff || (Testi::kompassiOnOff && e.device.compass.enabled));
  if (!(in.getMouseButton(1) || vasen) || !(nyt(t) > t.kotipainikeaika + feel::kKotiHiiriTauko)) return;
  t.pohjaestoapu = t.rinnoramuuttuja->position();
  const engine::Vec2 sp = t.raahausXYalku + (t.raahausXYframe - t.raahausXYalku) * t.raahauskerroin;
  // The mouse moves skimaster with its own offset apueroMalli1, where the touch zoom places
  // rinnoramuuttuja with apueroMalli. Mixing up the offsets would make the model jump.
  t.skimaster->setPosition(t.apueroMalli1 + maailmaan(t, sp, t.apusyvyys));
  pohjaesto(t, false);
  t.etsikeskikohta = true;
  t.hiiriraahausvaimennusaika = nyt(t) + feel::kHiiriraahausTauko;
}

}  // namespace view
