// The marker's per-frame step: the refresh switch, the nearest marker to the crosshair,
// screen bounds and thinning, the display time, facing the camera, visibility and blinking,
// size and height above the terrain, and the wind arrow's holder.
#include <cmath>
#include <string_view>

#include "app/config/muuttujat.hpp"
#include "app/controller/terrain_drop.hpp"
#include "app/controller/testi.hpp"
#include "app/status/category_menu.hpp"
#include "app/status/hotspotit.hpp"
#include "app/ui/marker/marker_feel.hpp"
#include "app/ui/marker/marker_size.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "engine/physics/raycast.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace {

namespace feel = merkki::feel;

// A view's length is known, so the other editions' keys differ at the size (every marker
// asks, every frame).
bool onPainos(std::string_view p) { return Muuttujat::asiakas && *Muuttujat::asiakas == p; }

void asetaSprite(engine::SpriteRenderer* sr, const char* nimi) {
  if (sr && sr->sprite != nimi) sr->sprite = nimi;
}

void nakyviin(engine::SpriteRenderer* sr, engine::SphereCollider* pallo, bool nakyy) {
  if (sr) sr->enabled = nakyy;
  if (pallo) pallo->enabled = nakyy;
}

// A pose is set only when it changes: setting an equal one still counts as a move for
// whatever follows the scene's poses (the ray-cast structure, the redraw test).
void kierto(engine::Object& o, engine::Quat q) {
  const engine::Quat n = o.localRotation();
  if (o.parent() || n.x != q.x || n.y != q.y || n.z != q.z || n.w != q.w) o.setRotation(q);
}
void mittakaava(engine::Object& o, engine::Vec3 s) {
  const engine::Vec3 n = o.localScale();
  if (n.x != s.x || n.y != s.y || n.z != s.z) o.setLocalScale(s);
}

bool painettuna(const engine::Input& in) {
  return in.touchCount() > 0 || in.getMouseButton(0) || in.getMouseButton(1);
}

}  // namespace

void Spritehiiri::update() {
  if (Hotspotit::hotspotmaara < maaraindeksi || TestiJaetut::alunkiertotie == 2) return;
  engine::Engine& e = *engine();
  const float t = nyt();
  engine::Object& M = object();

  if (numero_ == 1) {
    if (hpnayttokytkin == 1) lahinhpetaisyys = feel::kLahinNollaus;
    hpnayttokytkin = hpnayttokytkin == 0 ? 1 : 0;
  }
  // On its place before anything asks where it is: a marker tested where it stood when it left
  // the screen would stay hidden there after the model turned its place back into view.
  if (spritehiiri_start && kamera_apu && rinnemalli) paikalleen();
  const float D = engine::Vec3::distance(M.position(), TestiJaetut::viimeisinkeskipiste);
  if (D < lahinhpetaisyys) {
    lahinhpetaisyys = D;
    lahinhp = M.name;
  }
  if (!kamera_) return;
  const engine::Vec3 ruutu = kamera_->worldToScreenPoint(M.position());
  const auto W = static_cast<float>(e.device.profile.width), H = static_cast<float>(e.device.profile.height);
  if (!merkki::ruudulla(ruutu.x, ruutu.y, W, H)) {
    if (sprite_) sprite_->enabled = false;
    return;
  }
  if (lahinhp != M.name && D > hpetaisyysrajaNyt && TestiJaetut::liikutettujo && painettuna(e.input)) {
    if (sprite_) sprite_->enabled = false;
    return;
  }
  refresh_ = hpnayttokytkin == 1;
  if (refresh_ && sprite_) sprite_->enabled = true;
  if (t > hotspottekstinesiintuloaika + apuhptekstiaika) hpinfoteksti.clear();
  if (!spritehiiri_start) {
    if (!TestiJaetut::testi_start) return;
    sStart();
  }
  if (!kamera_apu || !rinnemalli) return;

  const float r = engine::Vec3::distance(M.position(), kamera_apu->position()) / kameraetaisyysalussa;
  const float c = merkki::kokokerroin(r);
  kierto(M, kamera_apu->rotation());

  const bool geopark = onPainos("Geopark");
  if (refresh_) {
    if (vilkutetaan) asetaSprite(sprite_, static_cast<long>(std::nearbyint(t)) % 2 != 0 ? "vihrea_viiva" : "ravsuljettu");
    const bool nakyy = geopark ? (kategoria::kategorianBitti(kategoria) & Testi::valittukategoria) != 0
                               : TestiJaetut::hotspotitviivatNakyvissa;
    nakyviin(sprite_, pallo_, nakyy);
    if (kaynnissa) {
      const bool alku = t - std::floor(t) < feel::kAnimKolmannes;
      if (onkoMittari) asetaSprite(sprite_, "t0");
      else if (onkoRinne) asetaSprite(sprite_, alku ? "vihrea_bl" : "vihrea_bl1");
      else if (onkoRavintola) asetaSprite(sprite_, alku ? "ravauki" : "ravauki1");
      else if (!onkoKamera) asetaSprite(sprite_, alku ? "vihrea_pien" : "vihrea_c");
    }
  }

  const bool avoinTama = hotspotJolleTekstiEsilla == M.name && !hpinfoteksti.empty();
  const float k = geopark && avoinTama && merkki::sykkeessa(t, apuhotspottekstinesiintuloaika) ? feel::kSykkeenKoko
                                                                                                  : Muuttujat::lisakoko;
  const float perusKoko = onkoRinne ? feel::kRinneKoko : feel::kMerkkiKoko;
  const float koko = merkki::merkinKoko(c, k, nayttoresoluutiokerroin, perusKoko, applekokokerroin, nayttotiheyskerroin);
  mittakaava(M, {koko, koko, M.localScale().z});
  if (pallo_) {
    // Set with the scale, so the ray casts read both in the same move.
    const float tavallinen = k == Muuttujat::lisakoko ? koko
                                                      : merkki::merkinKoko(c, Muuttujat::lisakoko, nayttoresoluutiokerroin,
                                                                           perusKoko, applekokokerroin, nayttotiheyskerroin);
    const float sade = merkki::sykkeetonSade(palloSade_, koko, tavallinen, M.localScale().z);
    // The centre sits off the pivot and would move with the scale too.
    const float osuus = koko == tavallinen || koko == 0 ? 1.f : tavallinen / koko;
    const engine::Vec3 keski{palloKeski_.x * osuus, palloKeski_.y * osuus, palloKeski_.z};
    if (pallo_->radius != sade) pallo_->radius = sade;
    if (!(pallo_->center.x == keski.x && pallo_->center.y == keski.y)) pallo_->center = keski;
  }

  paikalleen();
  if (tuulinuoli) tuulinuolenPidike();
}

void Spritehiiri::paikalleen() {
  if (maapiste == engine::Vec3::zero()) return;
  engine::Object& M = object();
  const bool geopark = onPainos("Geopark");
  engine::Vec3 P = maapiste;
  if (geopark) {
    using namespace std::string_view_literals;
    const std::string_view malli = Muuttujat::NytMalli ? std::string_view(*Muuttujat::NytMalli) : std::string_view();
    const engine::Vec3* osa = malli == "Virvajoki"sv ? &maapisteVirvajoki
                              : malli == "Ruvaska"sv ? &maapisteRuvaska
                              : malli == "Selus"sv   ? &maapisteSelussaari
                                                     : nullptr;
    if (osa && !(*osa == engine::Vec3::zero())) P = *osa;
  }
  const merkki::Laji laji = onkoRinne ? merkki::Laji::Rinne : onkoMittari ? merkki::Laji::Mittari : merkki::Laji::Muu;
  const Paikkaperuste peruste{kamera_apu, rinnemalli, M.poseVersion(), kamera_apu->poseVersion(), rinnemalli->poseVersion(),
                              P, static_cast<int>(laji), geopark, kameraetaisyysalussa};
  if (peruste.sama(paikkaperuste_)) return;
  paikkaperuste_ = peruste;
  const float r = engine::Vec3::distance(M.position(), kamera_apu->position()) / kameraetaisyysalussa;
  const float h = merkki::nostoKorkeus(laji, geopark, r);
  // The height depends on the camera distance, which depends on the height: a change far
  // below what can be seen is left out, or rounding makes a still marker flicker.
  const engine::Vec3 paikka = rinnemalli->transformPoint(P) + rinnemalli->up() * h;
  if (engine::Vec3::distance(paikka, M.position()) > feel::kPaikkaTarkkuus) M.setPosition(paikka);
}

void Spritehiiri::sidoTuulinuoli() {
  sidottuNuoli_ = tuulinuoli;
  const engine::Scene& s = *object().scene();
  const std::string& nimi = tuulinuoli->name;
  const std::string K = nimi.size() > 5 ? nimi.substr(5) : std::string();
  tuuliPidike_ = s.find("tuuli" + nimi);
  tuuliTeksti_ = s.find("tuuliteksti" + K);
  quadA_ = s.find("Quadtuuli" + K + "a");
  quadB_ = s.find("Quadtuuli" + K + "b");
}

void Spritehiiri::tuulinuolenPidike() {
  if (tuulinuoli != sidottuNuoli_) sidoTuulinuoli();
  if (!tuuliPidike_) return;
  // The holder goes to the marker; its reference ends (its children) move with it.
  const engine::Vec3 siirto = object().position() - tuuliPidike_->position();
  float nosto = -1e30f;
  for (engine::Object* q : {quadA_, quadB_}) {
    if (!q) continue;
    const engine::Vec3 paikallinen = rinnemalli->inverseTransformPoint(q->position() + siirto);
    tiekoordx = paikallinen.x;
    tiekoordz = paikallinen.z;
    tieapu();
    if (tiekoordAB == engine::Vec3::zero()) continue;  // off the terrain: nothing to clear
    const float maasto = rinnemalli->inverseTransformPoint(tiekoordAB).y;
    nosto = std::max(nosto, maasto + feel::kTuuliNosto - paikallinen.y);
  }
  engine::Vec3 paikka = tuuliPidike_->localPosition() + siirto;
  if (nosto > 0) paikka.y += nosto;
  if (!(paikka == tuuliPidike_->localPosition())) tuuliPidike_->setLocalPosition(paikka);
}

void Spritehiiri::tieapu() {
  Maastopudotus p;
  p.runko = rinnemalli;
  // The probe quad stays parked: moving it out and back every frame would count as a move.
  p.luotain = nullptr;
  p.isomalli = &IsomalliColliderjoukko;
  p.pysakoiPaikallisesti = true;
  p.lahtokorkeus = feel::kLuotainKorkeus;
  p.pituus = feel::kLuotainPituus;
  tiekoordAB = pudotaMaastoon(p, tiekoordx, tiekoordz).value_or(engine::Vec3::zero());
}
