// Per-frame gesture inputs: the slow-down window of mouse gestures, the horizontal pointer
// movement, new anchors when a gesture starts, and the gesture point of the frame.
#include "app/view/gesture_input.hpp"

#include <algorithm>
#include <cmath>

#include "app/controller/testi.hpp"
#include "app/view/view.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace view {

// t1 and d1 hold touch data only when maara is at least 2. With a finger-distance setting of 100,
// two touches 80 px apart count as one finger and 140 px apart as two; a setting of 0 keeps them
// separate. Three or more touches set neither flag.
Sormet lueSormet(const Testi& t) {
  const engine::Input& in = t.engine()->input;
  Sormet s;
  s.maara = in.touchCount();
  if (s.maara > 0) {
    s.t0 = in.getTouch(0);
    s.d0 = s.t0.deltaPosition;
  }
  if (s.maara > 1) {
    s.t1 = in.getTouch(1);
    s.d1 = s.t1.deltaPosition;
  }
  const bool lahekkain = s.maara == 2 && Testi::yetisormietaisyys > 0 &&
                         engine::Vec2::distance(s.t0.position, s.t1.position) <= static_cast<float>(Testi::yetisormietaisyys);
  s.kaksiErillaan = s.maara == 2 && !lahekkain;
  s.yksiSormi = s.maara == 1 || lahekkain;
  return s;
}

float akseli(const Testi& t, const char* nimi) { return t.engine()->input.getAxis(nimi); }

engine::Vec2 elePiste(const Testi& t, const Sormet& s) {
  if (s.maara >= 2) return (s.t0.position + s.t1.position) * 0.5f;
  const engine::Vec3 m = t.engine()->input.mousePosition();
  return {m.x, m.y};
}

void eleenSyotteet(Testi& t) {
  const engine::Input& in = t.engine()->input;
  const Sormet s = lueSormet(t);
  const float n = nyt(t);
  const engine::Vec3 hiiri = in.mousePosition();

  // A press opens both slow-down windows. A change of horizontal direction during a mouse drag
  // reopens only the first, so pyorityskerroin1 is not slowed again.
  if (in.getMouseButtonDown(1) || (in.getMouseButtonDown(0) && s.maara < 2)) {
    t.hidastusaikaloppu = t.kallistushidastusaikaloppu = n + t.hidastusajanpituus;
  } else if (!Testi::kompassiOnOff && s.maara <= 1 && !t.raahausOnOff && in.getMouseButton(0)) {
    const float suunta = akseli(t, "Mouse X") >= 0 ? 1.f : -1.f;
    if (suunta == -t.aiempihiirenXsuunta) t.hidastusaikaloppu = n + t.hidastusajanpituus;
  }

  if (n > t.hidastusaikaloppu || s.maara > 0 || !(in.getMouseButton(0) || in.getMouseButton(1))) {
    t.raahauskerroin = 0.5f;
    t.pyorityskerroin = 1;
    t.pyorityskerroin1 = 1;
  } else {
    // A mouse gesture starts from rest and reaches full speed at the end of the window.
    const float f = (n - (t.hidastusaikaloppu - t.hidastusajanpituus)) / t.hidastusajanpituus;
    // With a window of 0.4 s ending at 10.4, time 10.1 gives f = 0.1 / 0.4 = 0.25, a quarter of
    // the full factor.
    t.raahauskerroin = t.raahauskerroinoriginal * f;
    t.pyorityskerroin = f;
    t.pyorityskerroin1 = n < t.kallistushidastusaikaloppu ? std::min(1.f, f) : 1;
  }

  auto etumerkki = [](float x) { return x > 0 ? 1.f : (x < 0 ? -1.f : 0.f); };
  if (s.maara == 0 && t.kosketusnaytto) t.aiempihiirenXsijainti = 0;
  if (s.maara > 0 || t.kosketusnaytto) {
    // A stored x of 0 means that no earlier touch position is known, so the first frame of a touch
    // gives no movement instead of a jump from the screen edge.
    if (t.aiempihiirenXsijainti != 0 && s.maara > 0) {
      const float ero = s.t0.position.x - t.aiempihiirenXsijainti;
      t.aiempihiirenXsuunta = etumerkki(ero);
      t.vaakaliike = t.siirtymaFrame ? 0 : ero;
    } else {
      t.aiempihiirenXsuunta = 0;
      t.vaakaliike = 0;
    }
    if (s.maara > 0) t.aiempihiirenXsijainti = s.t0.position.x;
    t.kosketusnaytto = true;
  } else {
    const float ero = hiiri.x - t.aiempihiirenXsijainti;
    t.aiempihiirenXsuunta = etumerkki(ero);
    t.vaakaliike = ero;
    t.aiempihiirenXsijainti = hiiri.x;
  }

  if (t.pakkouusisormialkupiste) t.uusisormialkupiste = true;
  // A new anchor is needed whenever the gesture point may jump: on a press or release, a changed
  // touch count, or a request from the previous frame's analysis.
  if (in.getMouseButtonUp(0) || in.getMouseButtonDown(0) || in.getMouseButtonDown(1) || t.uusisormialkupiste ||
      (s.maara > 0 && s.maara != t.kosketusmaara)) {
    t.uusisormialkupiste = t.pakkouusisormialkupiste = false;
    t.raahausXYalku = elePiste(t, s);
    // The pivot's depth in front of the camera. Projecting the gesture point at this depth makes
    // the two offsets below comparable with world positions near the pivot.
    t.apusyvyys = std::fabs(t.MyCamera->inverseTransformPoint(t.skimaster->position()).z);
    // The anchor point itself, so that a two-finger gesture does not jump at its start.
    const engine::Vec3 p = maailmaan(t, t.raahausXYalku, t.apusyvyys);
    t.apueroMalli = t.rinnoramuuttuja->position() - p;
    t.apueroMalli1 = t.skimaster->position() - p;
    // Updated only together with the anchor, so frameStep can compare it with the present count to
    // notice a lifted finger.
    t.kosketusmaara = s.maara;
  }
  t.raahausXYframe = elePiste(t, s);
}

}  // namespace view
