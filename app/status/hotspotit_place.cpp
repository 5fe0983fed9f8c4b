// Start step, placement of positions on the terrain, lift lines and hiding.
#include "app/config/geo.hpp"
#include "app/config/muuttujat.hpp"
#include "app/config/number_parser.hpp"
#include "app/controller/testi.hpp"
#include "app/status/hotspotit.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace {

// The height goes through the model's transform while the ray length is in world units: at a model
// scale of 1 the ray runs from local height 10000 down to -10000, and a larger scale shortens its
// reach.
constexpr float kLuotainKorkeus = 10000;  // model units above the terrain
constexpr float kLuotainPituus = 20000;   // world units
constexpr float kViivanNosto = 1000;      // world units above the station line
// Counted from the raised start, so the ray finds slope from 1000 above the straight station line
// to 1000 below it.
constexpr float kViivanSade = 2000;
constexpr int kViivanValit = 200;
const char* kOsaAlueet[] = {"Virvajoki", "Ruvaska", "Selus"};

bool onPainos(const char* p) { return Muuttujat::asiakas == p; }

std::vector<engine::Collider*> lapsienColliderit(const engine::Scene& s, const std::string& nimi) {
  if (const engine::Object* o = s.find(nimi)) return o->collidersInChildren();
  return {};
}

}  // namespace

// Copies the map fit, then collects the numbered scene objects and the collider lists that
// placement reads later. ero_N and ero_E must be nonzero here, as the factors divide by them:
// ero_n 50 over ero_N 0.5 gives kerroin_n 100.
void Hotspotit::hStart() {
  using M = Muuttujat;
  center_N = M::center_N;
  center_E = M::center_E;
  center_n = M::center_n;
  center_e = M::center_e;
  ero_N = M::ero_N;
  ero_E = M::ero_E;
  ero_n = M::ero_n;
  ero_e = M::ero_e;
  kerroin_n = ero_n / ero_N;
  kerroin_e = ero_e / ero_E;
  engine::Engine* eng = engine();
  engine::Scene& scene = *object().scene();
  muuttujattiedostonlukuaika = eng ? eng->clock.realtimeSinceStartup() : 0;
  quadt = scene.find("Quadtesti");
  rinnemalli = scene.find("Vaarorinne");
  hotspotPaivAika = muuttujattiedostonlukuaika;

  // Stops at the first missing number, so the names must run from 1 without gaps; merkkiObjekti
  // relies on number n sitting at index n - 1.
  for (int i = 1;; ++i) {
    engine::Object* o = scene.find("spritekoe" + std::to_string(i));
    if (!o) break;
    merkkiObjektit_.push_back(o);
  }
  for (int i = 1;; ++i) {
    engine::Object* o = scene.find("hissiviiva" + std::to_string(i));
    if (!o) break;
    viivaObjektit_.push_back(o);
  }
  viivanPaat_.assign(viivaObjektit_.size(), {});
  // Unlike in the loops above, gaps are allowed: each rotation is stored under its own number.
  for (int k = 1; k <= 99; ++k) {
    if (engine::Object* o = scene.find("nuoli" + std::to_string(k))) nuoliAlku_[k] = o->localRotation();
  }
  poistaHotspotitHissiviivatNakyvista();

  const bool geopark = onPainos("Geopark");
  IsomalliColliderjoukko = isomalliColliderit(scene);
  maastoColliderit_ = geopark ? lapsienColliderit(scene, "Isomalli_Mesh") : lapsienColliderit(scene, "Vaarorinne");
  if (rinnemalli) rinneColliderit_ = rinnemalli->colliders();
  if (geopark) {
    // The index order Virvajoki, Ruvaska, Selus must match the target points in
    // maaritaHotspotPaikka.
    for (int i = 0; i < 3; ++i) osaAlueColliderit_[i] = lapsienColliderit(scene, kOsaAlueet[i]);
  }
}

std::vector<engine::Collider*> Hotspotit::isomalliColliderit(const engine::Scene& scene) {
  if (onPainos("Geopark")) return lapsienColliderit(scene, "Isomalli_Mesh");
  const engine::Object* juuri = scene.find("Vaarorinne");
  if ((onPainos("Kupura") || onPainos("Selko")) && juuri) return juuri->colliders();
  engine::logDebug("HUOM! Sisällytä IsomalliColliderjoukko-muuttujaan vain oikeat colliderit!");
  return lapsienColliderit(scene, Muuttujat::NytMalli.value_or(""));
}

// Switches off renderers only and leaves the objects active; asetahissiviiva can turn a line on
// again once it is drawn.
void Hotspotit::poistaHotspotitHissiviivatNakyvista() {
  engine::Scene& scene = *object().scene();
  for (int i = 1;; ++i) {
    engine::Object* o = scene.find("hissiviiva" + std::to_string(i));
    if (!o) break;
    if (auto* lr = o->get<engine::LineRenderer>()) lr->enabled = false;
  }
  for (int i = 1;; ++i) {
    engine::Object* o = scene.find("spritekoe" + std::to_string(i));
    if (!o) break;
    if (auto* sr = o->get<engine::SpriteRenderer>()) sr->enabled = false;
  }
}

engine::Object* Hotspotit::merkkiObjekti(int n) const {
  return n >= 1 && static_cast<size_t>(n) <= merkkiObjektit_.size() ? merkkiObjektit_[static_cast<size_t>(n) - 1]
                                                                      : nullptr;
}

// The first collider hit in list order, as the terrain parts do not overlap.
bool Hotspotit::osuma(const std::vector<engine::Collider*>& cs, engine::Vec3 origin, engine::Vec3 dir,
                      float maxDist, engine::Vec3& hit) const {
  engine::Ray ray(origin, dir);
  for (engine::Collider* c : cs) {
    // Skipping disabled colliders is what lets maaritaHotspotPaikka probe the sub-areas one
    // collider at a time.
    if (!c->enabled || !c->object().activeInHierarchy()) continue;
    engine::RaycastHit h;
    if (c->raycast(ray, h, maxDist)) {
      hit = h.point;
      return true;
    }
  }
  // On a miss, hit keeps its old value, so callers must check the result first.
  return false;
}

// Drops a ray onto the terrain for one position: 0 is the spot itself, 1 the lift's start, 2 its
// end. Any other index reuses the text already in haluttuGPS1 and stores its point as the lift's
// end. False means no comma, no terrain model, no terrain hit or N equal to 0.
bool Hotspotit::maaritaHotspotPaikka(int indeksi) {
  haluttuGPS1 = indeksi == 0 ? haluttuGPS : indeksi == 1 ? hissialkuGPS : indeksi == 2 ? hissiloppuGPS : haluttuGPS1;
  size_t pilkku = haluttuGPS1.find(',');
  if (pilkku == std::string::npos || !rinnemalli) return false;
  MerkinKentat& m = merkki(haluttuHotspot);
  m.coords = haluttuGPS;
  apueka = haluttuGPS1.substr(0, pilkku);
  aputoka = haluttuGPS1.substr(pilkku + 1);
  N = muunnaDesimaaliksi(apueka);
  E = muunnaDesimaaliksi(aputoka);
  swapIfLongitudeFirst(N, E, Muuttujat::NE_avainluku);
  GeoModelPoint p = geoToModel(Muuttujat::geoRecord(), N, E, kerroin_n, kerroin_e);
  n = p.n;
  e = p.e;
  N_muutos = p.N_muutos;
  E_muutos = p.E_muutos;
  projektiokerroin = p.projektiokerroin;

  const engine::Vec3 paikallinen{p.x, kLuotainKorkeus, p.z};
  if (quadt) quadt->setLocalPosition(paikallinen);
  const engine::Vec3 alku = rinnemalli->transformPoint(paikallinen);
  const engine::Vec3 alas = -rinnemalli->up();
  engine::Vec3 osumapiste;

  if (onPainos("Geopark")) {
    engine::Vec3* kohteet[] = {&m.maapisteVirvajoki, &m.maapisteRuvaska, &m.maapisteSelussaari};
    for (int i = 0; i < 3; ++i) {
      for (engine::Collider* c : osaAlueColliderit_[i]) {
        // Enabled just for its own probe, because osuma passes over disabled colliders. If several
        // parts of one area are hit, the last one's point stays.
        c->enabled = true;
        if (osuma({c}, alku, alas, kLuotainPituus, osumapiste)) *kohteet[i] = rinnemalli->inverseTransformPoint(osumapiste);
        c->enabled = false;
      }
    }
  }
  raycastosuma = osuma(maastoColliderit_, alku, alas, kLuotainPituus, osumapiste);
  if (quadt) quadt->setLocalPosition({0, -20, 0});
  if (!raycastosuma || N == 0) return false;
  if (indeksi == 1) {
    // Lift ends stay in world space, where asetahissiviiva interpolates between them; the marker's
    // point is kept in model space.
    hissialkukoord = osumapiste;
  } else if (indeksi == 0) {
    m.maapiste = rinnemalli->inverseTransformPoint(osumapiste);
  } else {
    hissiloppukoord = osumapiste;
  }
  return true;
}

// Drapes lift line k over the slope. Both ends must have been placed by maaritaHotspotPaikka with
// index 1 and 2 beforehand, since their coordinates are shared members.
void Hotspotit::asetahissiviiva(int k) {
  if (k < 1 || static_cast<size_t>(k) > viivaObjektit_.size() || !rinnemalli) return;
  auto* lr = viivaObjektit_[static_cast<size_t>(k) - 1]->get<engine::LineRenderer>();
  if (!lr) return;
  if (lr->positionCount() < kViivanValit + 1) lr->setPositionCount(kViivanValit + 1);
  lr->setPosition(0, rinnemalli->inverseTransformPoint(hissialkukoord));
  const engine::Vec3 ylos = rinnemalli->up();
  for (int i = 1; i <= kViivanValit; ++i) {
    const float t = static_cast<float>(i) / kViivanValit;
    const engine::Vec3 piste = hissialkukoord + (hissiloppukoord - hissialkukoord) * t;
    engine::Vec3 osumapiste;
    // A sample without a slope hit leaves that line point at its previous value.
    if (osuma(rinneColliderit_, piste + ylos * kViivanNosto, -ylos, kViivanSade, osumapiste)) {
      lr->setPosition(i, rinnemalli->inverseTransformPoint(osumapiste));
    }
  }
  if (TestiJaetut::hotspotitviivatNakyvissa) lr->enabled = true;
}
