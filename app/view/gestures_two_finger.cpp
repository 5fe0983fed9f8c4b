// Two-finger analysis: drag, pinch or turn; the tilt detection that may lock a gesture into
// tilting; and the two-finger turn with its glide toward the target heading.
#include <algorithm>
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/gesture_input.hpp"
#include "app/view/gesture_math.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"

namespace view {

// Classifies the frame's two-finger movement and then lets the tilt detection override the result.
// It relies on raahaustila having reset the tilt counters while fewer than two fingers were down.
// With any count other than two it only updates the mouse bearing and clears the turn and the
// anchor request.
void eleAnalyysi(Testi& t) {
  const engine::Input& in = t.engine()->input;
  const Sormet s = lueSormet(t);
  t.pyor2sormeaSuunta = -1;
  if (in.getMouseButton(0)) {
    const engine::Vec3 m = in.mousePosition();
    t.asteluku1 = nayttoSuunta({m.x - t.muistimousePositionx, m.y - t.muistimousePositiony});
    t.muistimousePositionx = m.x;
    t.muistimousePositiony = m.y;
  }
  t.kaksisormikaanto = false;
  if (s.maara != 2) {
    t.pakkouusisormialkupiste = false;
    return;
  }
  ++t.kahdensormenframeLaskuri;
  t.asteluku1 = nayttoSuunta(s.d0);
  t.asteluku2 = nayttoSuunta(s.d1);
  t.asteluku3 = nayttoSuunta(s.t1.position - s.t0.position);
  // Both turn flags are false before the limits are read, so an analysis that ends there reports
  // no turn.
  t.pyor2sormEiRaahEiPinch = false;

  // The limits are texts the server may replace; an unreadable one ends the analysis here.
  const float R = Testi::muunnaDesimaaliksi(Testi::pyorasteraja);
  const float P = Testi::muunnaDesimaaliksi(Testi::pyorpikseliraja);
  const float Q = Testi::muunnaDesimaaliksi(Testi::pinchpyorasteraja);
  const float D = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;

  const KaksiSormiLuokka k = luokitteleKaksiSormea(s.d0, s.d1, t.asteluku1, t.asteluku2, t.asteluku3, R, P / D, Q);
  t.kaksisormikaanto = k.kaanto;
  t.pyor2sormEiRaahEiPinch = k.kaanto;
  if (k.kaanto) t.pyor2sormeaSuunta = static_cast<float>(kaannonSuunta(s.d0, s.d1, s.t0.position, s.t1.position));

  const bool liikettaJossain = s.d0.x != 0 || s.d0.y != 0 || s.d1.x != 0 || s.d1.y != 0;
  if (t.raahausOnOff && t.kahdensormenkallistuskytkin && liikettaJossain) {
    if (onKallistusFrame(s.d0, s.d1, t.asteluku1, t.asteluku2, feel::kKallistusKulma)) {
      t.kahdensormenkallistusFrame = true;
      // Only frames in which both fingers move on both axes count toward the lock; an exactly
      // vertical delta still marks a tilt frame.
      if (s.d0.x != 0 && s.d0.y != 0 && s.d1.x != 0 && s.d1.y != 0) ++t.kahdensormenkallistuslukitusLaskuri;
    }
    // The decision is made once per gesture: the switch goes off here, and raahaustila turns it on
    // again when a finger lifts.
    if (t.kahdensormenframeLaskuri > feel::kKallistusPaatosFramet) {
      t.kahdensormenkallistuskytkin = false;
      t.kahdensormenkallistusPaalla = t.kahdensormenkallistuslukitusLaskuri > feel::kKallistusLukitusFramet;
    }
    // Takes back this frame's increment, so frames with a zero component do not bring the decision
    // closer.
    if (s.d0.x == 0 || s.d0.y == 0 || s.d1.x == 0 || s.d1.y == 0) --t.kahdensormenframeLaskuri;
  }
  // Two fingers moving the same way up or down would otherwise pass as a drag, so a tilt sets both
  // turn flags itself.
  if ((t.kahdensormenkallistusFrame || t.kahdensormenkallistusPaalla) &&
      molemmatPystyyn(t.asteluku1, t.asteluku2, feel::kKallistusKulmaTiukka)) {
    t.pyor2sormEiRaahEiPinch = true;
    t.kaksisormikaanto = true;
  }
  // Makes eleenSyotteet take a new anchor in the next frame, so a drag that follows a turn starts
  // from where the fingers are then.
  t.pakkouusisormialkupiste = t.kaksisormikaanto;
}

// Both flags are needed: pyor2sormEiRaahEiPinch keeps its old value when the touch count is not
// two, while kaksisormikaanto is cleared in every analysis.
bool kaksiSormiKiertoFrame(const Testi& t) { return t.pyor2sormEiRaahEiPinch && t.kaksisormikaanto; }

void kaksiSormiKohde(Testi& t, const Sormet& s) {
  const float W = static_cast<float>(leveys(t));
  const float v = std::max(s.d0.magnitude(), s.d1.magnitude());
  // Whole-number ratio with a floor of 1: 1920 x 1080 gives 1, 2400 x 1080 gives 2, and a portrait
  // screen gives 1.
  const float m = static_cast<float>(std::max(leveys(t) / korkeus(t), 1));
  const float sn = t.pyor2sormeaSuunta;
  const float n = nyt(t);
  if (t.kahdensormenframeLaskuri < 0) {
    t.kahdensormenpyoritysMatkapuskuri = v * sn / W * feel::kPyor2Puskuri;
    return;
  }
  // While a glide is still running, the new movement is added to its target. pyorloppuun allows
  // this once; the next call starts from the current compass reading again.
  if (t.toivrot2sormeaAika >= n && !t.pyorloppuun) {
    t.toivrot2sormea = t.toivrot2sormea - t.kahdensormenpyoritysMatkapuskuri + v * sn / W * m * feel::kPyor2Kulma;
    t.pyorloppuun = true;
  } else {
    t.pyorloppuun = false;
    t.toivrot2sormea =
        Testi::rinteenkompassilukema - t.kahdensormenpyoritysMatkapuskuri + v * sn / W * m * feel::kPyor2Kulma;
  }
  t.toivrot2sormeaAika = n + feel::kPyor2Liuku;
  t.kahdensormenpyoritysMatkapuskuri = 0;
}

// Runs until the deadline set by kaksiSormiKohde, and gives way to the compass and location modes.
void kaksiSormiLiuku(Testi& t) {
  if (!(nyt(t) < t.toivrot2sormeaAika) || Testi::kompassiOnOff || t.paikannusajoOnOff) return;
  const engine::Vec3 ennen = t.rinnoramuuttuja->position();
  kaannaSuuntaaKohti(t, t.toivrot2sormea, dt(t), t.pyor2kerroin);
  tallennaAsento(t);
  tarvPalauta(t);
  // The turn may shift the model's position. Adding the shift that remains after tarvPalauta to
  // the anchor offset keeps a drag in progress from pulling the model back.
  t.apueroMalli += t.rinnoramuuttuja->position() - ennen;
}

}  // namespace view
