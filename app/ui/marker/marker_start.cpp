// The marker's start step: shared start values, density factors, the terrain colliders of
// its probe and the scene objects it follows.
#include "app/config/muuttujat.hpp"
#include "app/controller/testi.hpp"
#include "app/status/hotspotit.hpp"
#include "app/ui/marker/marker_feel.hpp"
#include "app/ui/marker/marker_size.hpp"
#include "app/ui/marker/spritehiiri.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"

void Spritehiiri::sStart() {
  engine::Engine& e = *engine();
  engine::Scene& scene = *object().scene();
  const engine::DeviceProfile& laite = e.device.profile;
  hpminetaisyysraja = merkki::feel::kHarvennusSade;
  // No category hint at start; but a marker first seen later must not take back a hint
  // the category menu has shown meanwhile.
  if (TestiJaetut::kategoriaAvusteAika == 0) TestiJaetut::kategoriaAvusteAika = -6;
  if (const engine::Object* nuoli = scene.find("nuoli1")) {
    nuolirotaatioAlussa = nuoli->localRotation();
    if (const engine::Object* t = scene.find("tuuliteksti1")) tuulilukemarotaatioAlussa = t->localRotation();
  }
  applekokokerroin = merkki::applekerroin(laite.model);
  IsomalliColliderjoukko = Hotspotit::isomalliColliderit(scene);
  nayttotiheyskerroin = merkki::tiheyskerroin(laite.dpi, nayttotiheyskerroin, laite.model);
  rinnemalli = Muuttujat::rinnoramuuttuja;
  testi_ = rinnemalli ? rinnemalli->get<Testi>() : nullptr;
  kamera_ = scene.mainCamera();
  quadt_ = scene.find("Quadtesti");
  kamera_apu = kamera_ ? &kamera_->object() : nullptr;
  kameraetaisyysalussa = merkki::feel::kKameraetaisyysAlussa;
  object().setPosition(engine::Vec3::zero());
  if (sprite_) sprite_->enabled = false;
  nayttoresoluutiokerroin = merkki::resoluutiokerroin(laite.width, laite.height);
  spritehiiri_start = true;
}
