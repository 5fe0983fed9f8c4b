// The marker behaviour's place in the scene: its number, the directory of markers, and the
// class-level state shared by all of them.
#include "app/ui/marker/spritehiiri.hpp"

#include <charconv>
#include <string_view>

#include "app/ui/marker/marker_testi_fields.hpp"
#include "engine/net/web_client.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

namespace {

constexpr std::string_view kMerkinEtuliite = "spritekoe";

// n of "spritekoe" + n, or 0 for any other name.
int merkinNumero(std::string_view nimi) {
  if (!nimi.starts_with(kMerkinEtuliite)) return 0;
  nimi.remove_prefix(kMerkinEtuliite.size());
  int n = 0;
  auto [p, ec] = std::from_chars(nimi.data(), nimi.data() + nimi.size(), n);
  return ec == std::errc() && p == nimi.data() + nimi.size() && n > 0 ? n : 0;
}

}  // namespace

Spritehiiri::~Spritehiiri() {
  auto& m = Merkkihakemisto::merkit;
  if (numero_ > 0 && static_cast<size_t>(numero_) < m.size() && m[static_cast<size_t>(numero_)] == this)
    m[static_cast<size_t>(numero_)] = nullptr;
}

void Spritehiiri::awake() {
  sprite_ = object().get<engine::SpriteRenderer>();
  pallo_ = object().get<engine::SphereCollider>();
  if (pallo_) {
    palloSade_ = pallo_->radius;
    palloKeski_ = pallo_->center;
  }
  kamera_ = object().scene()->mainCamera();
  numero_ = merkinNumero(object().name);
  if (numero_ == 0) return;
  auto& m = Merkkihakemisto::merkit;
  if (m.size() <= static_cast<size_t>(numero_)) m.resize(static_cast<size_t>(numero_) + 1, nullptr);
  m[static_cast<size_t>(numero_)] = this;
}

Spritehiiri* Spritehiiri::merkki(int n) { return static_cast<Spritehiiri*>(Merkkihakemisto::kentat(n)); }

Spritehiiri* Spritehiiri::avoin() {
  if (hotspotJolleTekstiEsilla.empty()) return nullptr;
  Spritehiiri* m = merkki(merkinNumero(hotspotJolleTekstiEsilla));
  // A popup whose display time has passed is closed even while its name is still kept.
  return m && !m->hpinfoteksti.empty() ? m : nullptr;
}

void Spritehiiri::tyhjennaAvoimenTeksti() {
  if (Spritehiiri* m = avoin()) m->hpinfoteksti.clear();
}

void Spritehiiri::suljeAvoin() {
  if (Spritehiiri* m = avoin()) m->hpinfoteksti.clear();
  hotspotJolleTekstiEsilla.clear();
  tapattyaktiivihotspot = false;
}

float Spritehiiri::nyt() const {
  const engine::Engine* e = engine();
  return e ? static_cast<float>(e->clock.realtimeSinceStartup()) : 0.f;
}

void Spritehiiri::reset() {
  Merkkihakemisto::merkit.clear();
  TestiMerkkiKentat::reset();
  hotspotJolleTekstiEsilla.clear();
  hotspottekstinesiintuloaika = 0;
  napsautettuhotspotaika = 0;
  apuhptekstiaika = 0;
  kohdeajohotspot = false;
  tapattyaktiivihotspot = false;
  hpnayttokytkin = -1;
  lahinhp.clear();
  lahinhpetaisyys = 10000;
  hpetaisyysrajaNyt = hpminetaisyysraja = 500;
  applekokokerroin = 1;
  nuolirotaatioAlussa = tuulilukemarotaatioAlussa = engine::Quat{};
  kamerakuvawww.reset();
  // The old scene's picture task is gone with it; the picture goes too.
  if (engine::Engine* e = engine::Engine::current(); e && !kuvaboxtausta1.empty()) e->resources.dropImage(kuvaboxtausta1);
  kuvaboxtausta1.clear();
  kamerakuvaasetettu = false;
  hpinfoboxHS = hpinfoboxHS1 = paikkaruksiRect = engine::GuiRect{};
  kuvaboxtausta.clear();
  naytetaanNimi = false;
  wwwavausaika = -10;
}
