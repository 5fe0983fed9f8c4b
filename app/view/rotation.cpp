// One-finger and mouse rotation and tilt with the rotation glide, and the two-finger turn
// and tilt: tilting turns the pivot about the camera's right axis, heading about its own up.
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/gesture_input.hpp"
#include "app/view/hooks.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"

namespace view {

namespace {

bool painallus(const engine::Input& in) {
  return in.getMouseButtonDown(0) || (in.touchCount() > 0 && in.getTouch(0).phase == engine::TouchPhase::Began);
}

// One finger has to travel past a threshold before it tilts, while the mouse, the arrows and two
// fingers act at once. The turn is applied first and tested afterwards.
void kallista(Testi& t, const Sormet& s, engine::Vec3 akseli) {
  // A density that is zero or negative would stop or reverse the motion, so 1 takes its place.
  const float D = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  const bool sormi = s.maara == 1;
  if (sormi) t.kallistussumma += std::fabs(s.d0.y);
  if (!sormi || std::fabs(t.kallistussumma) > feel::kKallistusKynnysPx) {
    const float A = 3 * dt(t) * t.rotationY * t.pyorityskerroin1 * D * feel::kNopeusAsteet;
    t.skimaster->rotate(akseli, A, engine::Space::Self);
    if (tarkistaRinneosuma(t, 1)) {
      // The slope test has already pushed the model and changed the tilt reading; the rollback
      // undoes both along with the tilt.
      palautaAsento(t);
    } else if (kulmatKameranYlla(t) && A > 0) {
      // With all quads above the camera only a positive tilt is taken back, so the user can still
      // tilt out of that position.
      t.skimaster->rotate(akseli, -A, engine::Space::Self);
    } else {
      Testi::rinteenkallistuslukema += A;
    }
  }
  t.ylosalasnappain = 0;
}

// Unlike the tilt, the turn is tested first: the slope test makes and undoes the trial turn
// itself. The reading runs against the pivot, so a B of 2 takes it from 90 to 88.
void kaanna(Testi& t, const Sormet& s) {
  const float D = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  const bool sormi = s.maara == 1;
  if (sormi) t.pyorityssumma += std::fabs(s.d0.x);
  if (sormi && t.pyorityssumma == 0) return;
  const float B = 3 * dt(t) * Testi::yetipyorityskerroin * t.alustakerroinPyoritys * t.pyorityskerroin * D *
                  t.rotationX * feel::kNopeusAsteet;
  t.apupyorityksenmaara = B;
  if (!tarkistaRinneosuma(t, 2)) {
    t.skimaster->rotate(engine::Vec3::up(), B, engine::Space::Self);
    Testi::rinteenkompassilukema -= B;
    t.kaantoFrame = true;
    t.kaantoMaara = B;
  }
}

}  // namespace

void kiertoJaKallistus(Testi& t) {
  const engine::Input& in = t.engine()->input;
  const Sormet s = lueSormet(t);
  const float n = nyt(t);
  const bool press = painallus(in);
  const bool nuoli = t.ylosalasnappain != 0;

  if (!Testi::mittausOnOff) {
    if (press) t.kallistussumma = t.pyorityssumma = 0;
    // A new press, an arrow or a transition frame stops every running glide, unless two separate
    // fingers are down or dragging is on.
    if (!t.raahausOnOff && (press || nuoli || t.siirtymaFrame) && (s.maara < 2 || s.yksiSormi)) {
      t.onkohiirtaliikutettu = false;
      t.rotvaimennusaika = Testi::pinchvaimennusaika = t.raahausvaimennusaika = t.hiiriraahausvaimennusaika = 0;
      t.rotationX = t.rotationY = 0;
      t.rottrue = -1;
    }
  }
  if (in.getMouseButtonUp(0)) {
    t.kallistussumma = t.pyorityssumma = 0;
    if (t.onkohiirtaliikutettu && !Testi::mittausOnOff) t.rotvaimennusaika = n + feel::kPyoritysLiuku;
    hooks::mittausKetju(t);  // chains a multi-point segment, or freezes a single one
  }

  if (Testi::mittausOnOff || Testi::kompassiOnOff) return;
  const bool kaksiErillaan = s.maara >= 2 && !s.yksiSormi;
  if (!(s.yksiSormi || nuoli || in.getMouseButton(0) || n < t.rotvaimennusaika)) return;
  const bool kaanto = t.kaksisormikaanto;
  if (!kaksiErillaan && t.raahausOnOff) return;
  // Two separate fingers turn the model only in drag mode with kaksisormikaanto set; other input
  // needs drag mode off.
  if (kaksiErillaan && !(t.raahausOnOff && kaanto)) return;

  const bool kallistustila = t.kahdensormenkallistusFrame || t.kahdensormenkallistusPaalla;
  const bool pidetty = s.maara > 0 || in.getMouseButton(0);
  if (!press && pidetty && (kaanto || !t.raahausOnOff)) {
    if (!kaanto || kallistustila) {
      if (kallistustila) {
        t.rotationX = 0;
        // The mean vertical movement of both fingers, divided by 3: 6 and 12 give 3. Heading is
        // held at zero so the gesture only tilts.
        t.rotationY = (s.d0.y + s.d1.y) * 0.5f / 3;
      } else {
        t.rotationY = akseli(t, "Mouse Y") * feel::kHiiriAkseli;
        // Dividing by the screen width makes the same share of the screen turn the model equally
        // at any resolution.
        t.rotationX = feel::kHiiriVaaka * t.vaakaliike / static_cast<float>(leveys(t));
      }
    } else {
      t.rotationX = t.rotationY = 0;
      kaksiSormiKohde(t, s);
    }
    if (s.maara == 1) t.rotationY *= feel::kYksiSormiKallistus;
  }
  if (pidetty) {
    if (!kaanto) {
      // The last held speed is kept as the starting point of the glide after release.
      t.rotvaimennushiirix = t.rotationX;
      t.rotvaimennushiiriy = t.rotationY;
    }
    t.onkohiirtaliikutettu = true;
  } else if (nuoli) {
    t.rotationY = static_cast<float>(t.ylosalasnappain);
  } else {
    // The glide fades linearly to rest.
    const float g = t.rotvaimennusaika - n;
    t.rotationX = t.rotvaimennushiirix * g * feel::kPyoritysLiukuKerroin;
    t.rotationY = t.rotvaimennushiiriy * g * feel::kPyoritysLiukuKerroin;
  }
  if (t.siirtymaFrame) t.rotationX = t.rotationY = 0;

  if (!(t.rottrue != 0 || (kaksiSormiKiertoFrame(t) && t.raahausOnOff && s.maara == 2))) return;
  const engine::Vec3 akseli = kallistusAkseli(t);
  tallennaAsento(t);
  kallista(t, s, akseli);
  // Saved again after the tilt: a slope hit in kaanna places the model relative to this snapshot,
  // and the older one would take back the movement the tilt has just made.
  tallennaAsento(t);
  kaanna(t, s);
}

}  // namespace view
