// The frame step: the one ordered pass that reads pointer input on the map and drives
// everything on the map that moves by itself. Several sub-steps end the frame early.
#include <cmath>
#include <climits>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/gesture_math.hpp"
#include "app/view/hooks.hpp"
#include "app/view/view.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace view {

namespace {

bool painoinJokinNappi(const engine::Input& in) { return in.getMouseButton(0) || in.getMouseButton(1); }

// Camera-to-pivot distance relative to kameraetaisyysalussa: 1 at that reference distance, 2 at
// twice it. Returns 0 while the camera or the pivot object is missing, so sizes multiplied by it
// collapse to zero.
float etaisyysSuhde(const Testi& t) {
  if (!t.skimaster || !t.MyCamera) return 0;
  return engine::Vec3::distance(t.MyCamera->position(), t.skimaster->position()) / t.kameraetaisyysalussa;
}

// Frame duration cut down to whole milliseconds, so 0.0167 s becomes 0.016. A negative
// apuframereferencetime means there is no previous sample yet; that call stores the time and
// leaves apuframerate alone.
void kehysaika(Testi& t) {
  const float n = nyt(t);
  if (t.apuframereferencetime >= 0)
    Testi::apuframerate = std::floor((n - t.apuframereferencetime) * 1000) / 1000;
  t.apuframereferencetime = n;
}

// Two or more touches force dragging on for this frame only, because raahausOnOff is reloaded from
// todellinenraahausOnOff each time. Dropping below two touches clears the tilt lock and its
// counters, which lets eleAnalyysi decide afresh for the next two-finger gesture.
void raahaustila(Testi& t) {
  const engine::Input& in = t.engine()->input;
  t.raahausOnOff = t.todellinenraahausOnOff;
  t.kahdensormenkallistusFrame = false;
  if (in.touchCount() < 2) {
    t.kahdensormenkallistusPaalla = false;
    t.kahdensormenkallistuskytkin = true;
    t.kahdensormenframeLaskuri = 0;
    t.kahdensormenkallistuslukitusLaskuri = 0;
    t.kahdensormenpyoritysMatkapuskuri = 0;
  } else {
    t.raahausOnOff = true;
  }
}

void keskipisteSade(Testi& t) {
  engine::Camera& cam = kamera(t);
  const engine::Ray ray = cam.screenPointToRay(
      {static_cast<float>(leveys(t) / 2), static_cast<float>(korkeus(t) / 2), 0});
  engine::RaycastHit hit;
  KeskipisteOsuma& o = Testi::hitsadetys;
  // The hit fields are copied below even when the ray misses, so a reader must test osui before
  // using point, distance or object.
  o.osui = engine::physics::raycast(*t.object().scene(), ray, hit, feel::kSadeMaksimi);
  o.point = hit.point;
  o.distance = hit.distance;
  o.object = hit.object;
  hooks::keskipisteenKaytto(t);
}

}  // namespace

void liikkeenTunnistin(Testi& t) {
  if (!t.rinnoramuuttuja || !t.MyCamera) return;
  const engine::Input& in = t.engine()->input;
  const engine::Vec3 rp = t.rinnoramuuttuja->position(), cp = t.MyCamera->position();
  const engine::Quat rr = t.rinnoramuuttuja->rotation();
  // The reference pose is replaced only when a limit is crossed. A slow drift therefore adds up
  // over several frames until it counts as movement, while any change of rotation counts at once.
  if (engine::Vec3::distance(rp, t.edellRinnePos) > feel::kLiikeraja ||
      engine::Vec3::distance(cp, t.edellCamPos) > feel::kLiikeraja || !(rr == t.edellRinneRot)) {
    Testi::liikutettujo = true;
    t.edellRinnePos = rp;
    t.edellCamPos = cp;
    t.edellRinneRot = rr;
    Testi::liikutettuframessa = true;
    Testi::liikutettuframessaviimeksi = nyt(t);
    if (Testi::tieviivaAika > 0 && !Testi::kompassiOnOff) Testi::tieviivaAika = nyt(t);
  } else {
    Testi::liikutettuframessa = false;
    // liikutettujo outlives the moving frame: it stays set until no touch and neither mouse button
    // is down, whereas liikutettuframessa tells only about the latest check.
    if (in.touchCount() == 0 && !painoinJokinNappi(in)) Testi::liikutettujo = false;
  }
}

void kuutioPaikalleen(Testi& t) {
  engine::Object* kuutio = t.kuutio.in(*t.object().scene());
  if (!kuutio || !t.skimaster || !t.MyCamera) return;
  const float n = nyt(t);
  // With a display deadline of 10, a last movement at 8.5 leaves the marker visible but one at 9.2
  // hides it. The compass mode shows it regardless of both times.
  const bool nakyy =
      (n < t.naytakeskikohtaAika && Testi::liikutettuframessaviimeksi < t.naytakeskikohtaAika - 1) ||
      Testi::kompassiOnOff;
  if (!nakyy) {
    // The marker is hidden by parking it at a fixed coordinate; the object itself is not switched
    // off.
    kuutio->setPosition({feel::kKuutioParkki, feel::kKuutioParkki, feel::kKuutioParkki});
    return;
  }
  kuutio->setPosition(t.skimaster->position() - t.MyCamera->forward() * feel::kKuutioTaakse);
  const float D = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  const float s = kuutioKoko(t.etaisyyssuhde, leveys(t), korkeus(t), hooks::merkkikokokerroin(), Muuttujat::lisakoko, D);
  kuutio->setLocalScale({s, s * 0.001f, s});
}

// Moves the pivot to the terrain point that the view looks at. An ordinary request waits until the
// left button is up and all four damping times have passed; etsikeskikohtapakko skips that wait.
// Both flags are cleared together, so one request gives one search. The model, camera and pivot
// objects must exist.
void keskitaIsanta(Testi& t) {
  const engine::Input& in = t.engine()->input;
  const float n = nyt(t);
  const bool lepo = t.etsikeskikohta && !in.getMouseButton(0) && n > t.selainzoomAika &&
                    n > t.hiiriraahausvaimennusaika && n > t.raahausvaimennusaika && n > Testi::pinchvaimennusaika;
  if (!(lepo || t.etsikeskikohtapakko)) return;
  t.etsikeskikohta = t.etsikeskikohtapakko = false;

  engine::Object& malli = *t.rinnoramuuttuja;
  const float d = engine::Vec3::distance(t.MyCamera->position(), t.skimaster->position());
  // Screen y grows upward, so the offset is subtracted: at height 800 with an offset of 100 the
  // ray goes through y = 300.
  t.pyorkeskipistealasoffset = keskipisteAlasOffset(Muuttujat::keskipistekerroin, t.alkuprosentti, t.tokaprosentti,
                                                    korkeus(t), d, t.hiusristikkoetaisyysapu);
  const engine::Vec3 suunta =
      kamera(t)
          .screenPointToRay({static_cast<float>(leveys(t) / 2),
                             static_cast<float>(korkeus(t) / 2 - t.pyorkeskipistealasoffset), 0})
          .direction;
  engine::RaycastHit hit;
  const bool osui = maastoSade(t, engine::Ray(t.MyCamera->position(), suunta), hit, "Meshjoukko", feel::kSadeMaksimi);
  const bool hotspot = !(t.etsikeskikohtaHotspot == engine::Vec3::zero());

  if (!osui && !hotspot) {
    // Looking at the sky: the pivot goes back to where the model last had it.
    siirraIsantaa(t, malli.transformPoint(t.skimasterpalautusapu), malli.rotation());
    // A deadline already in the past keeps the marker hidden, since no new pivot point was found.
    t.naytakeskikohtaAika = n - 1;
  } else {
    const engine::Vec3 paikka = hotspot && t.buttonajohotspot ? t.buttonajohotspot->position() : hit.point;
    siirraIsantaa(t, paikka, malli.rotation());
    // The marker is announced only after a quiet, ordinary search. A hotspot target, a request for
    // no display, or a finger or button still down suppresses it, and the no-display request is
    // used up here.
    if (hotspot || t.etsikeskikohtapakkoEinayttoa || in.touchCount() > 0 || in.getMouseButton(0))
      t.etsikeskikohtapakkoEinayttoa = false;
    else
      t.naytakeskikohtaAika = n + feel::kKeskikohtaNakyvissa;
    t.etsikeskikohtaHotspot = engine::Vec3::zero();
    // The pivot's pose is recorded once, at the first successful search with alunkiertotie at 3;
    // later searches leave the recorded pose alone.
    if (Testi::alunkiertotie == 3 && !t.pyorityskeskipisteSadetettyKerran) {
      t.pyorityskeskipisteSadetettyKerran = true;
      t.originalsadetyspistePos = t.skimaster->position();
      t.originalsadetyspisteRot = t.skimaster->rotation();
    }
  }
  if (t.etsikeskikohtaPallo) {
    t.naytakeskikohtaAika = 0;
    t.etsikeskikohtaPallo = false;
    if (t.pallo) siirraIsantaa(t, t.pallo->position(), malli.rotation());
  }
  // Stored in the model's own coordinates, so the point follows the model when it moves or turns.
  // The branch for a missed ray converts it back to world coordinates.
  t.skimasterpalautusapu = malli.inverseTransformPoint(t.skimaster->position());
}

void nakymaKulmaTarkistus(Testi& t) {
  tarvPalauta(t);
  if (t.palautetaan && t.kaantoFrame) {
    // Only the tilt is taken back; the frame's heading turn stays.
    t.skimaster->rotate(engine::Vec3::up(), t.kaantoMaara, engine::Space::Self);
    // The reading is lowered by the same angle that was just applied again, which keeps it in step
    // with the pivot's heading.
    Testi::rinteenkompassilukema -= t.kaantoMaara;
  }
}

// Runs once per frame, and the order matters because later steps read what earlier ones set.
// Timing, movement detection and the marker come before the start gate and so run even when it
// refuses. After it, a routed press, an open scroll text, a press on the bottom strip or a focus
// flight can each end the frame.
void frameStep(Testi& t) {
  engine::Engine& e = *t.engine();
  const engine::Input& in = e.input;
  const float n = nyt(t);
  // Turn and transition results belong to one frame only. Without this reset, nakymaKulmaTarkistus
  // could apply the previous frame's turn again.
  t.siirtymaFrame = false;
  t.kaantoFrame = false;
  t.kaantoMaara = 0;
  t.liukuKaytetty = false;
  t.edellinenSormimaara = t.tamanSormimaara;
  t.tamanSormimaara = in.touchCount();

  // The movement values read here come from the previous frame, since liikkeenTunnistin runs
  // further down. Once the view has come to rest, the request stays set until keskitaIsanta finds
  // its waiting conditions met.
  if (in.touchCount() == 0 && !painoinJokinNappi(in) && n - Testi::liikutettuframessaviimeksi < feel::kLiikeLepoIkkuna &&
      !Testi::liikutettuframessa)
    t.etsikeskikohta = true;
  t.etaisyyssuhde = etaisyysSuhde(t);
  if (t.MyCamera || e.scene().mainCamera()) {
    if (!t.MyCamera) t.MyCamera = &e.scene().mainCamera()->object();
    kuutioPaikalleen(t);
  }
  kehysaika(t);
  raahaustila(t);
  if (onPainos("Geopark")) hooks::paikkahakuSyote(t);
  liikkeenTunnistin(t);

  if (!t.startGate()) return;

  if (Testi::alunkiertotie <= 2) introLento(t);
  // Restarts from 0 at two billion, before a 32-bit int could overflow.
  t.framelaskuri = t.framelaskuri >= 2000000000 ? 0 : t.framelaskuri + 1;
  t.scrolltekstiMuutettuFramessa = Testi::scrollteksti;
  // The width grows with the camera distance, so the line does not thin out as the view moves
  // away.
  if (onPainos("Geopark") && t.tieviiva)
    if (auto* l = t.tieviiva->get<engine::LineRenderer>()) l->startWidth = l->endWidth = t.etaisyyssuhde * t.tieviivaleveys;
  if (!in.getMouseButtonDown(0) && !in.getMouseButton(0)) {
    hooks::mittausviivojenYllapito(t);
    t.mallinakyvyysmuutos = false;
  }

  if (painallusReititys(t)) return;

  kaksiSormiLiuku(t);
  if (Testi::kompassiOnOff || t.paikannusajoOnOff) kompassiSeuranta(t);
  if (Testi::scrollteksti != 0 && !t.paikannusajoOnOff) return;
  hooks::merkinValinta(t);
  keskipisteSade(t);
  // kosketusmaara is the touch count at the last anchor. When one of two fingers lifts, the
  // gesture point jumps from the midpoint to the remaining finger, so eleenSyotteet must see these
  // flags: it takes a new anchor and reports no horizontal movement.
  if (t.kosketusmaara == 2 && in.touchCount() == 1) {
    t.siirtymaFrame = true;
    t.uusisormialkupiste = true;
  }
  viivastettyPalautus(t);
  keskitaIsanta(t);
  eleenSyotteet(t);

  // Presses in the bottom strip (and on GUI-pass buttons) never reach the map.
  const float D = Testi::nayttotiheyskerroin > 0 ? Testi::nayttotiheyskerroin : 1;
  const engine::Vec3 osoitin = in.mousePosition();
  // The strip is measured from the bottom centre of the screen, and its pixel size shrinks as the
  // density factor D grows.
  if (std::fabs(osoitin.x - static_cast<float>(leveys(t)) / 2) < feel::kAlaPalkkiPuolileveys / D &&
      osoitin.y < feel::kAlaPalkkiKorkeus / D)
    t.napsautettuGUIpainike = true;
  // Only the frames of pressing and releasing end here. A drag that began on the map and passes
  // over the strip goes on.
  const bool reunapainallus = t.napsautettuGUIpainike && (in.getMouseButtonDown(0) || in.getMouseButtonUp(0));
  t.napsautettuGUIpainike = false;
  if (reunapainallus) return;

  if (t.paikannusOnOff) hooks::sijaintikysely(t);
  MuistaSijRot(t);
  rullaZoomLiuku(t);
  hooks::omaMerkkiPaikalleen(t);
  if (kohdistusLentoAskel(t)) return;
  eleAnalyysi(t);
  t.rullazoomuusi = in.getAxis("Mouse ScrollWheel");
  // Measuring takes the place of drag and pinch, but turning, tilting and the mouse drag step
  // below still run.
  if (!Testi::mittausOnOff) raahausJaPinch(t);
  if (Testi::mittausOnOff) hooks::mittausAskel(t);
  kiertoJaKallistus(t);
  hiiriRaahaus(t);
  nakymaKulmaTarkistus(t);
}

}  // namespace view
