// Shared helpers of the guarded changes: pose save and restore, the ground guard, the pose
// snapshot with its view-angle check, the pivot move and the terrain rays of the view.
#include <algorithm>
#include <array>

#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/gesture_math.hpp"
#include "app/view/view.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"

namespace view {

engine::Camera& kamera(const Testi& t) { return *t.MyCamera->get<engine::Camera>(); }
float nyt(const Testi& t) { return t.engine()->clock.realtimeSinceStartup(); }
float dt(const Testi& t) { return t.engine()->clock.deltaTime(); }
int leveys(const Testi& t) { return kamera(t).pixelWidth; }
int korkeus(const Testi& t) { return kamera(t).pixelHeight; }

// An unset asiakas matches no key, so code that asks for a named edition takes its general branch.
bool onPainos(const char* avain) { return Muuttujat::asiakas && *Muuttujat::asiakas == avain; }
bool geoparkOsamalli() { return onPainos("Geopark") && Muuttujat::NytMalli.value_or("") != "Orvanto"; }

// Looks up a scene object named after the current model plus a suffix: with NytMalli "A" and
// "Meshjoukko" it searches for "AMeshjoukko", and an empty suffix searches for the model name
// itself. The result is null outside a Geopark sub-model, so callers test it before use. The
// static string is overwritten by the next call.
engine::Object* osamallinOsa(const Testi& t, std::string_view jatke) {
  if (!geoparkOsamalli()) return nullptr;
  static std::string nimi;
  nimi.assign(*Muuttujat::NytMalli);
  nimi.append(jatke);
  return t.object().scene()->find(nimi);
}

// The camera's right axis in the pivot's own frame, as a rotation in Space::Self expects. Once the
// heading has turned the pivot, the axis has to be computed again.
engine::Vec3 kallistusAkseli(const Testi& t) {
  return t.skimaster->inverseTransformDirection(t.MyCamera->right()).normalized();
}

engine::Vec3 maailmaan(const Testi& t, engine::Vec2 ruutu, float syvyys) {
  return kamera(t).screenToWorldPoint({ruutu.x, ruutu.y, syvyys});
}

// Snapshot taken before a trial move; palautaAsento and pohjaesto roll back to it. It also parks
// quadt at the camera, because the slope test uses quadt as one end of the camera's path. The
// compass reading is not saved, so a caller may change it only once its turn is accepted.
void tallennaAsento(Testi& t) {
  t.pohjaestoapu = t.rinnoramuuttuja->position();
  t.apurinnerotaatioennenpyoritysta = t.rinnoramuuttuja->rotation();
  t.apuskimastersijaintiennenpyoritysta = t.skimaster->position();
  t.apuskimasterrotaatioennenpyoritysta = t.skimaster->rotation();
  t.rinnekallistusapumuisti = Testi::rinteenkallistuslukema;
  t.quadt->setPosition(t.MyCamera->position());
}

// Turns a share of the remaining angle on each call, so the motion slows near the target. With a
// reading of 80 after lyhinLukema, kohde 100, aika 0.02 and kerroin 5, the step is 2: the pivot
// turns by -2 and the reading becomes 82.
void kaannaSuuntaaKohti(Testi& t, float kohde, float aika, float kerroin) {
  tallennaAsento(t);
  Testi::rinteenkompassilukema = lyhinLukema(Testi::rinteenkompassilukema, kohde);
  const float askel = (kohde - Testi::rinteenkompassilukema) * aika * kerroin;
  // Must be set before the test, which performs its trial turn with this amount.
  t.apupyorityksenmaara = -askel;
  if (!tarkistaRinneosuma(t, 2)) {
    t.skimaster->rotate(engine::Vec3::up(), -askel, engine::Space::Self);
    Testi::rinteenkompassilukema += askel;
  }
  MuistaSijRot(t);
}

// The pivot is restored first, since moving it carries along a model that hangs under it; the
// model's own pose is then written last. The tilt reading goes back too, because the slope test
// may have lowered it.
void palautaAsento(Testi& t) {
  t.skimaster->setPosition(t.apuskimastersijaintiennenpyoritysta);
  t.skimaster->setRotation(t.apuskimasterrotaatioennenpyoritysta);
  t.rinnoramuuttuja->setPosition(t.pohjaestoapu);
  t.rinnoramuuttuja->setRotation(t.apurinnerotaatioennenpyoritysta);
  Testi::rinteenkallistuslukema = t.rinnekallistusapumuisti;
}

bool kulmatKameranYlla(const Testi& t) {
  for (const engine::Object* q : {t.quadykk, t.quadkakk, t.quadkolm, t.quadnelo})
    if (t.MyCamera->inverseTransformPoint(q->position()).y <= 0) return false;
  return true;
}

// Blocks only a positive "Mouse Y" while all four quads lie above the camera, so a drag the other
// way can still leave that position. It restores positions, not rotations, and relies on an
// earlier tallennaAsento.
bool pohjaesto(Testi& t, bool myosIsanta) {
  if (!(t.engine()->input.getAxis("Mouse Y") > 0 && kulmatKameranYlla(t))) return false;
  if (myosIsanta) t.skimaster->setPosition(t.apuskimastersijaintiennenpyoritysta);
  t.rinnoramuuttuja->setPosition(t.pohjaestoapu);
  t.uusisormialkupiste = true;
  return true;
}

// Moves the pivot while the model stays where it is: the model is detached first and reattached
// afterwards. A model without a parent ends up under the pivot.
void siirraIsantaa(Testi& t, engine::Vec3 paikka, engine::Quat kierto) {
  engine::Object* vanhempi = t.rinnoramuuttuja->parent();
  t.rinnoramuuttuja->setParent(nullptr, true);
  t.skimaster->setPosition(paikka);
  t.skimaster->setRotation(kierto);
  t.rinnoramuuttuja->setParent(vanhempi ? vanhempi : t.skimaster, true);
}

// A hit on the sub-model wins even if the large model is nearer; the large model is tried when
// there is no sub-model or the ray misses it.
bool maastoSade(const Testi& t, const engine::Ray& ray, engine::RaycastHit& hit, const char* osamalliJatke,
                float maxDistance) {
  engine::Object* osa = osamallinOsa(t, osamalliJatke);
  if (osa && engine::physics::raycast(osa->collidersInChildren(), ray, hit, maxDistance)) return true;
  return engine::physics::raycast(t.IsomalliColliderjoukko, ray, hit, maxDistance);
}

// Zooming in is refused when the surface at the screen centre is nearer than the limit for the
// kind of surface hit: at limit 50, a distance of 40 refuses and 50 allows. A miss reports
// distance -1 and allows it.
bool saaSuurentaa(Testi& t, float muuRaja, float kokoRaja, ZoomOsuma* osuma) {
  t.saasuurentaa = true;
  engine::Camera& cam = kamera(t);
  const engine::Vec3 suunta =
      cam.screenPointToRay({static_cast<float>(leveys(t) / 2), static_cast<float>(korkeus(t) / 2), 0}).direction;
  const engine::Ray ray(t.MyCamera->position(), suunta);
  engine::RaycastHit hit;
  float raja = -1;
  bool osui = false;
  if (engine::Object* osa = osamallinOsa(t, "Meshjoukko")) {
    if (engine::physics::raycast(osa->collidersInChildren(), ray, hit, feel::kSadeMaksimi)) {
      osui = true;
      raja = feel::kZoomRajaOsamalli;
    }
  }
  if (!osui) {
    if (onPainos("Geopark")) {
      osui = engine::physics::raycast(t.IsomalliColliderjoukko, ray, hit, feel::kSadeMaksimi);
      raja = kokoRaja;
    } else {
      osui = engine::physics::raycast(*t.object().scene(), ray, hit);
      raja = muuRaja;
    }
  }
  const float etaisyys = osui ? engine::Vec3::distance(t.MyCamera->position(), hit.point) : -1;
  if (osuma) *osuma = {etaisyys, raja};
  if (osui && etaisyys < raja) {
    t.saasuurentaa = false;
    t.saasuurentaaAika = nyt(t);
  }
  return t.saasuurentaa;
}

// Stores the pose that tarvPalauta returns to. It is separate from the tallennaAsento snapshot and
// holds the camera, the pivot and both readings.
void MuistaSijRot(Testi& t) {
  t.palautaKamRot = t.MyCamera->rotation();
  t.palautaKamSij = t.MyCamera->position();
  t.palautaRinRot = t.skimaster->rotation();
  t.palautaRinSij = t.skimaster->position();
  t.palautakompassilukema = Testi::rinteenkompassilukema;
  t.palautakallistuslukema = Testi::rinteenkallistuslukema;
}

void tarvPalauta(Testi& t) {
  t.palautetaan = false;
  std::array<engine::Object*, 4> q{t.quadykk, t.quadkakk, t.quadkolm, t.quadnelo};
  std::array<engine::Vec3, 4> p;
  for (size_t i = 0; i < 4; ++i) p[i] = t.MyCamera->inverseTransformPoint(q[i]->position());
  // Neighbour swaps until a clean pass, so equal depths keep the quads' own order.
  for (bool vaihdettu = true; vaihdettu;) {
    vaihdettu = false;
    for (size_t i = 0; i + 1 < 4; ++i)
      if (p[i].z > p[i + 1].z) {
        // Both arrays swap together so that each position stays with its quad.
        std::swap(p[i], p[i + 1]);
        std::swap(q[i], q[i + 1]);
        vaihdettu = true;
      }
  }
  t.lahinquad1 = q[0];
  t.lahinquad2 = q[1];
  t.lahinquad3 = q[2];
  t.lahinquad4 = q[3];
  const float h1 = p[0].y;
  // Compares the two farthest quads with the nearest one in camera height. Heights of -2 near and
  // 3 and 4 far give 5 and 6; the pose is restored only if both fall below the limit.
  if (p[2].y - h1 < feel::kNakymaKulmaRaja && p[3].y - h1 < feel::kNakymaKulmaRaja) {
    t.palautetaan = true;
    t.MyCamera->setRotation(t.palautaKamRot);
    t.MyCamera->setPosition(t.palautaKamSij);
    t.skimaster->setRotation(t.palautaRinRot);
    t.skimaster->setPosition(t.palautaRinSij);
    Testi::rinteenkompassilukema = t.palautakompassilukema;
    Testi::rinteenkallistuslukema = t.palautakallistuslukema;
  }
}

}  // namespace view
