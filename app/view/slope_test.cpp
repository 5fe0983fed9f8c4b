// The slope hit test: the camera stays put while the model moves, so the camera's path
// relative to the model must not cross the terrain.
#include "app/controller/testi.hpp"
#include "app/view/feel.hpp"
#include "app/view/view.hpp"
#include "engine/scene/object.hpp"
#include "engine/physics/raycast.hpp"

namespace view {

bool tarkistaRinneosuma(Testi& t, int kyseessapyoritys) {
  engine::Object& malli = *t.rinnoramuuttuja;
  const engine::Vec3 kamera = t.MyCamera->position();
  engine::Vec3 vanha, uusi;
  switch (kyseessapyoritys) {
    case 0:
      t.apukameranentinenpaikkaLocal = malli.inverseTransformPoint(kamera);
      malli.setPosition(t.rinneosumatarkistusalkusijainti);
      t.apukamerannykyinenpaikkaLocal = malli.inverseTransformPoint(kamera);
      vanha = malli.transformPoint(t.apukameranentinenpaikkaLocal);
      uusi = malli.transformPoint(t.apukamerannykyinenpaikkaLocal);
      break;
    case 1:
      t.apukameranentinenpaikkaLocal = malli.inverseTransformPoint(t.quadt->position());
      t.apukamerannykyinenpaikkaLocal = malli.inverseTransformPoint(kamera);
      vanha = malli.transformPoint(t.apukameranentinenpaikkaLocal);
      uusi = malli.transformPoint(t.apukamerannykyinenpaikkaLocal);
      break;
    default:
      // Look at the turn from its far end: where the camera would sweep from, in the turned pose.
      t.skimaster->rotate(engine::Vec3::up(), -t.apupyorityksenmaara, engine::Space::Self);
      t.apukameranentinenpaikkaLocal = malli.inverseTransformPoint(kamera);
      t.apukamerannykyinenpaikkaLocal = malli.inverseTransformPoint(t.quadt->position());
      vanha = malli.transformPoint(t.apukameranentinenpaikkaLocal);
      uusi = malli.transformPoint(t.apukamerannykyinenpaikkaLocal);
      t.skimaster->rotate(engine::Vec3::up(), t.apupyorityksenmaara, engine::Space::Self);
      break;
  }
  t.apukameranentinenpaikkaWorld = vanha;
  t.apukamerannykyinenpaikkaWorld = uusi;

  const engine::Vec3 polku = uusi - vanha;
  const engine::Ray ray(vanha, polku);
  engine::RaycastHit hit;
  if (!maastoSade(t, ray, hit, "", polku.magnitude() + feel::kRinneLisa)) return false;

  const engine::Vec3 h = hit.point;
  t.apuLapirinteenkohta = h;
  const float k = (h - vanha).magnitude();
  const engine::Vec3 akseli = kallistusAkseli(t);
  // Back from where the model was, along the camera's relative path, so the slope recedes;
  // the opposite sign would carry the model past the drag target, deeper into the hill.
  malli.setPosition(t.pohjaestoapu + (h - vanha) / feel::kRinneTyonto);

  // Tilt the model a little about a point in front of the camera, then put the pivot back.
  const engine::Vec3 q = malli.inverseTransformPoint(t.skimaster->position());
  siirraIsantaa(t, kamera + t.MyCamera->forward() * feel::kRinneKeskipiste, t.skimaster->rotation());
  t.skimaster->rotate(akseli, -k / feel::kRinneKallistus, engine::Space::Self);
  Testi::rinteenkallistuslukema -= k / feel::kRinneKallistus;
  siirraIsantaa(t, malli.transformPoint(q), t.skimaster->rotation());

  if (kyseessapyoritys == 0) t.etsikeskikohta = true;
  if (!(kyseessapyoritys == 1 && Testi::kompassiOnOff)) t.uusisormialkupiste = true;
  return true;
}

}  // namespace view
